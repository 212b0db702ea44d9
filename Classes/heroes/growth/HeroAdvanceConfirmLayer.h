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

// Asks to confirm an advance: the two materials and the rarity the hero reaches. Its confirm action runs the
// stored callable.
class HeroAdvanceConfirmLayer : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Advanced_Confirm.ccbi";
  static constexpr const char* kClassName = "HeroAdvanceConfirmLayer";
  using Confirm = std::function<void(HeroAdvanceConfirmLayer*)>;

  static HeroAdvanceConfirmLayer* create();
  HeroAdvanceConfirmLayer();
  // Null when the layout cannot be read.
  static HeroAdvanceConfirmLayer* make();

  void setConfirm(Confirm confirm) { _confirm = std::move(confirm); }
  // Slot k is 0 or 1; shown once set.
  void setMaterialTexture(int slot, engine::Texture* texture);
  void setMaterialRarity(int slot, int rarity);
  void setRarity(int rarity);

  void closeClicked(engine::Node* sender);
  void confirmClicked(engine::Node* sender);

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  Confirm _confirm;
  // Not retained: parts of the layout tree.
  std::array<engine::Sprite*, 2> _cardImages{};
  std::array<HeroRarity*, 2> _heroRaritys{};
  HeroRarity* _topRarity = nullptr;
  LayoutMembers _ownMembers;
};

class HeroAdvanceConfirmBuilderLoader
    : public NodeLoader<HeroAdvanceConfirmBuilderLoader, HeroAdvanceConfirmLayer, engine::LayerBuilder> {};
