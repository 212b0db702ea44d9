/*
 * Declares a hero cell that stores neither HP nor card: whether the hero is dead is read back from
 * what the cell shows. After make, the owner fills it through the setters and may give it an index
 * and a click delegate. The delegate receives the cell itself, so getCellIndex can tell which one
 * was pressed.
 */
#pragma once

#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// A tower hero's icon with its HP bar; the dead tag's visibility is the dead state.
class GAHeroCell : public engine::InputLayer,
                   public engine::MemberBinder,
                   public engine::ActionBinder,
                   public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_HeroIconCell.ccbi";
  using ClickDelegate = std::function<void(GAHeroCell*)>;

  // Null when the layout's root is not this cell.
  static GAHeroCell* make();
  static GAHeroCell* create();
  GAHeroCell();

  void setCard(int level, int skinId, int rarity);
  // Only the null card: everything hidden.
  void setCard(const Card& card);
  // Zero or negative HP means dead: the bar gives way to the dead tag and the mask.
  void setBlood(int current, int maximum);
  void setMask(bool visible);
  void setBloodVisible(bool visible);
  void setEnableButton(bool enabled);
  // A state below 1 marks the hero dead; other values change nothing.
  void setCardState(int state);
  // False also when the layout bound no dead tag.
  bool getIsDead() const;
  void setClickDelegate(ClickDelegate delegate) { _click = std::move(delegate); }
  // Kept for the caller; nothing the cell draws depends on it.
  void setCellIndex(int index) { _cellIndex = index; }
  int getCellIndex() const { return _cellIndex; }
  void onClickCheckHero(engine::Node* sender);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  HeroRarity* _rarity = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::Node* _levelNumber = nullptr;
  engine::Sprite* _progress = nullptr;
  engine::Node* _deadTag = nullptr;
  engine::PushButton* _button = nullptr;
  engine::Node* _levelNode = nullptr;
  engine::Node* _blood = nullptr;
  engine::Node* _mask = nullptr;
  LayoutMembers _members;
  int _cellIndex = 0;
  ClickDelegate _click;
};

class GAHeroCellLoader : public NodeLoader<GAHeroCellLoader, GAHeroCell, engine::LayerBuilder> {};
