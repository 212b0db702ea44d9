#pragma once

#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"

class CardCategoryPrototype;
class EquipBookPrototype;

// One place a hero or a piece is found: a plain text, or a campaign map coloured by whether the player may
// enter it now, with a button that opens the map's region (or the map itself for a challenge area); a map
// cleared with three stars shows a mark instead of the button.
class HeroHandbookDetailGotList : public engine::InputLayer,
                                  public engine::ActionBinder,
                                  public engine::MemberBinder,
                                  public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroesHandbook_Detailed_GotList.ccbi";
  static constexpr const char* kHero = "hero";
  static constexpr const char* kEquip = "equip";

  static HeroHandbookDetailGotList* create();
  HeroHandbookDetailGotList();
  // Null when the layout cannot be read.
  static HeroHandbookDetailGotList* createLayer();

  // The rows to read; not owned (table rows live as long as their tables).
  void setType(const CardCategoryPrototype* row) { _heroRow = row; }
  void setType(const EquipBookPrototype* row) { _equipRow = row; }
  // Fills the row from the index-th (way, value) pair of the hero row (kind "hero") or the equipment row.
  void setLabel(const std::string& kind, int index);
  void setCanUse(bool canUse);
  void onClickEnterMap(engine::Node* sender);
  // A table cell of a where-to-get list (reused or new) holding a row, tagged 1, filled by fill.
  static engine::ListCell* fillCell(engine::CellList* list, float scale,
                                    const std::function<void(HeroHandbookDetailGotList*)>& fill);
  // The player is in no map now and the map's previous map and level rule are met.
  static bool isEnterable(int map);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // The pair of the row of a kind; false when the row or the pair is missing.
  bool pairOf(bool hero, int index, int& way, int& value) const;
  void showMap(bool hero, int way, int map);

  const CardCategoryPrototype* _heroRow = nullptr;
  const EquipBookPrototype* _equipRow = nullptr;
  int _index = 0;
  bool _isHero = false;
  // Not retained: parts of the layout tree.
  engine::Node* _messageLabel = nullptr;
  engine::TapItem* _enterMapButton = nullptr;
  engine::Node* _enterButtonLabel = nullptr;
  engine::Sprite* _hasSprite = nullptr;
  LayoutMembers _members;
};

class HeroHandbookDetailGotListLoader
    : public NodeLoader<HeroHandbookDetailGotListLoader, HeroHandbookDetailGotList, engine::LayerBuilder> {};
