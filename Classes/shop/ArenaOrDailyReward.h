#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PvEServerResponse.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"

// The reward tips of the arena rank reward and of the daily reward: the rank (arena) and up to five reward
// slots, each an icon (tag 1) and a rarity frame (tag 4). Its confirm lists every received item, one dialog
// after another, and closes the tips.
class ArenaOrDailyReward : public DialogLayer,
                           public engine::ActionBinder,
                           public engine::MemberBinder,
                           public HasLayoutMembers {
 public:
  using Items = PvEServerResponse::ItemList;
  static constexpr int kSlots = 5;

  // "arena" or "daily"; null for any other kind or a layout that cannot be read.
  static ArenaOrDailyReward* make(const std::string& kind);
  static ArenaOrDailyReward* makeArenaReward(int rank, Items items);
  static ArenaOrDailyReward* makeDailyReward(Items items);
  static ArenaOrDailyReward* create();
  ArenaOrDailyReward();

  const Items& items() const { return _items; }
  void confirmClicked(engine::Node* sender, int events);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fillSlots();

  engine::TextLabel* _rank = nullptr;  // not retained: parts of the layout tree
  engine::Node* _itemSlots[kSlots] = {};
  Items _items;
  LayoutMembers _members;
};

class ArenaOrDailyRewardLoader : public NodeLoader<ArenaOrDailyRewardLoader, ArenaOrDailyReward, engine::LayerBuilder> {
};
