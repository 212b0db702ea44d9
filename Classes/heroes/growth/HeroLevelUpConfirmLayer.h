#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/ui/Sprite.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/HeroRarity.h"

namespace engine {
class Texture;
}

// Asks to confirm a level-up: the experience the foods add, their icons and rarities in up to twelve slots, and
// a warning when a precious food is among them. Its level-up action runs the stored callable.
class HeroLevelUpConfirmLayer : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroLevelUp_Conifirm.ccbi";
  static constexpr const char* kClassName = "HeroLevelUpConfirmLayer";
  static constexpr int kSlots = 12;
  using Confirm = std::function<void(HeroLevelUpConfirmLayer*)>;

  static HeroLevelUpConfirmLayer* create();
  HeroLevelUpConfirmLayer();
  // Null when the layout cannot be read.
  static HeroLevelUpConfirmLayer* make();

  void setConfirm(Confirm confirm) { _confirm = std::move(confirm); }
  void setAddExp(int exp);
  // Slot k from 0; shown once set.
  void setCardIcon(int slot, engine::Texture* texture);
  void setCardRarity(int slot, int rarity);
  void showWarningTips();

  void closeClicked(engine::Node* sender);
  void levelUpClicked(engine::Node* sender);

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  Confirm _confirm;
  // Not retained: parts of the layout tree.
  engine::Node* _addExpLabel = nullptr;
  engine::Node* _warningLabel = nullptr;
  std::array<engine::Sprite*, kSlots> _expCardImages{};
  std::array<HeroRarity*, kSlots> _expCardRaritys{};
  LayoutMembers _ownMembers;
};

class HeroLevelUpConfirmBuilderLoader
    : public NodeLoader<HeroLevelUpConfirmBuilderLoader, HeroLevelUpConfirmLayer, engine::LayerBuilder> {};
