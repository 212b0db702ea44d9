#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Equip.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "heroes/equipment/EquipListCellSelectedHandler.h"
#include "runtime/HeroRarity.h"

// One piece of an equipment list: the piece and its wearer, a use button that reports it, and an icon button
// that opens its detail to put it on the list's target hero (disabled without a target).
class EquipListCell : public engine::InputLayer,
                      public engine::MemberBinder,
                      public engine::ActionBinder,
                      public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/CheckEquipList.ccbi";

  static EquipListCell* create();
  EquipListCell();
  // Null when the layout cannot be read.
  static EquipListCell* make();

  // Not owned; may be null.
  void setDelegate(EquipListCellSelectedHandler* delegate) { _delegate = delegate; }
  void updateUI(const Equip& piece, int heroUid, int position);
  void iconClicked(engine::Node* sender);
  void useClicked(engine::Node* sender);
  const Equip& piece() const { return _piece; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  EquipListCellSelectedHandler* _delegate = nullptr;
  Equip _piece;
  int _heroUid = -1;
  int _position = -1;
  // Not retained: parts of the layout tree.
  engine::PushButton* _iconButton = nullptr;
  engine::ImageTapItem* _useButton = nullptr;
  engine::Node* _name = nullptr;
  engine::Sprite* _icon = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _user = nullptr;
  engine::Sprite* _cardIcon = nullptr;
  HeroRarity* _cardRarity = nullptr;
  LayoutMembers _members;
};

class EquipListCellLoader : public NodeLoader<EquipListCellLoader, EquipListCell, engine::LayerBuilder> {};
