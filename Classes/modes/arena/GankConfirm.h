#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/RobPlayer.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/DialogLayer.h"
#include "runtime/HeroRarity.h"

// Shows the player who ambushes the explorer ("gank") or whom a random plunder picked ("rob"): name, level
// and up to five heroes. Its one button runs the caller's completion (the fight).
class GankConfirm : public DialogLayer,
                    public engine::MemberBinder,
                    public engine::ActionBinder,
                    public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RandomEvent_Gank_Tips.ccbi";
  static constexpr int kSlots = 5;

  static GankConfirm* create();
  GankConfirm();
  // Null when the layout cannot be read.
  static GankConfirm* make();
  // Filled for the kind ("gank", "rob"); not shown.
  static GankConfirm* make(const std::string& kind, const RobPlayer& opponent);

  void confirmClicked(engine::Node* sender);

  engine::Sprite* icon(int i) const { return i >= 1 && i <= kSlots ? _icons[std::size_t(i - 1)] : nullptr; }
  HeroRarity* rarity(int i) const { return i >= 1 && i <= kSlots ? _rarities[std::size_t(i - 1)] : nullptr; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fill(const std::string& kind, const RobPlayer& opponent);

  // Not retained: parts of the layout tree; null once removed.
  engine::Node* _name = nullptr;
  engine::Node* _level = nullptr;
  std::array<engine::Sprite*, kSlots> _icons{};
  std::array<HeroRarity*, kSlots> _rarities{};
  engine::Node* _gankHint1 = nullptr;
  engine::Node* _gankHint2 = nullptr;
  engine::Node* _robHint1 = nullptr;
  LayoutMembers _members;
};

class GankConfirmBuilderLoader : public NodeLoader<GankConfirmBuilderLoader, GankConfirm, engine::LayerBuilder> {};
