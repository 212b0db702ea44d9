#pragma once

#include <array>
#include <string>

#include "base/DateTime.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/net/HttpCall.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// The consumption refund (scene 29): the gems spent in the recharge window, the time left in the current window
// and seven refund slots the player claims in the return window once gems were spent. It draws on entering and
// after each claim; the time text does not tick.
class ConsumptionRefundScene : public engine::InputLayer,
                               public engine::ActionBinder,
                               public engine::MemberBinder,
                               public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_PrepaidBack.ccbi";
  static constexpr int kSlots = 7;
  static constexpr const char* kTag = "ReturnReward";
  static constexpr const char* kEventReason = "消费返还";

  static engine::Scene* scene();
  static ConsumptionRefundScene* create();
  ConsumptionRefundScene();

  // Both windows compare strictly at their ends.
  static bool inRechargeTime(const DateTime& now);
  static bool inReturnTime(const DateTime& now);
  // Whole days followed by "天" from one day on; the minute countdown under a day.
  static std::string leftText(const DateTime& end, const DateTime& now);
  void draw();
  // Claims slot k (1 to 7); another number sends nothing.
  void claim(int slot);
  void closeClicked(engine::Node* sender);

  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void recv(engine::HttpService* client, const engine::HttpResult& response);
  // Slot k's part tagged `tag` inside its child tagged 1.
  engine::Node* slotPart(int slot, int tag) const;

  // Not retained: parts of the layout tree.
  engine::Node* _totalCostCoinLabel = nullptr;
  engine::Node* _leftRechargeDayLabel = nullptr;
  engine::Node* _leftRechargeTitleLabel = nullptr;
  engine::Node* _leftReturnDayLabel = nullptr;
  engine::Node* _leftReturnTitleLabel = nullptr;
  std::array<engine::Node*, kSlots> _returnRewardNodes{};
  LayoutMembers _members;
};

class ConsumptionRefundSceneLoader
    : public NodeLoader<ConsumptionRefundSceneLoader, ConsumptionRefundScene, engine::LayerBuilder> {};
