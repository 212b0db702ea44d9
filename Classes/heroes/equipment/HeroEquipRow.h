#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// A row of a hero list over a model: the hero, the pieces it wears and one button bound to "useClicked". The
// choose-wearer row and the set-swap row differ only in what the button does and what else they show.
template <class Model>
class HeroEquipRow : public engine::InputLayer,
                     public engine::MemberBinder,
                     public engine::ActionBinder,
                     public HasLayoutMembers {
 public:
  void setData(std::shared_ptr<Model> model, const Card& hero) {
    _model = std::move(model);
    _hero = hero;
  }
  const Card& hero() const { return _hero; }
  virtual void useClicked(engine::Node* sender) = 0;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override {
    return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
  }
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override {
    if (target != static_cast<engine::RefCounted*>(this) || name != "useClicked") return {};
    return [this](engine::Node* sender) { useClicked(sender); };
  }
  const LayoutMembers& layoutMembers() const override { return _members; }

 protected:
  // Rows sit over a scrolling list; they see touches first but claim none.
  static constexpr int kRowTouchPriority = -128;

  HeroEquipRow() {
    _members.add("_useButton", &_useButton);
    _members.add("_name", &_name);
    _members.add("_icon", &_icon);
    _members.add("_rarity", &_rarity);
    _members.add("_level", &_level);
    _members.add("_equips", &_equips);
    setTouchPriority(kRowTouchPriority);
    setTouchEnabled(true);
  }

  // The row read from its layout with its data and shown; null when the layout cannot be read.
  template <class Row>
  static Row* makeRow(const char* layout, const char* className, engine::NodeBuilder* loader,
                      std::shared_ptr<Model> model, const Card& hero) {
    auto* row = dynamic_cast<Row*>(loadCCB(layout, className, loader));
    if (!row) return nullptr;
    row->setData(std::move(model), hero);
    row->updateUI();
    return row;
  }

  std::shared_ptr<Model> _model;
  Card _hero;
  // Not retained: parts of the layout tree.
  engine::ImageTapItem* _useButton = nullptr;
  engine::Node* _name = nullptr;
  engine::Sprite* _icon = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _equips = nullptr;
  LayoutMembers _members;
};
