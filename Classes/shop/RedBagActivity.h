#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/net/HttpCall.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PushButton.h"
#include "shop/AbstractActivityPane.h"

// The red envelope (scene 45, activity 1): one envelope of gems the player opens once inside the activity's
// windows (operating reward 7), a countdown to the end of the activity window, and the ways to the recharge
// screen and the store's gifts. Everything shown is recomputed each second from the role and the clock.
class RedBagActivity : public AbstractActivityPane,
                       public engine::ActionBinder,
                       public engine::MemberBinder,
                       public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_RedBag.ccbi";
  static constexpr int kActivityId = 1;
  static constexpr int kRewardFlag = 7;
  static constexpr const char* kTag = "RedEnvelope";
  static constexpr const char* kEventReason = "宝石乐享";

  static engine::Scene* scene();
  static RedBagActivity* create();
  RedBagActivity();
  bool init() override;

  // Nothing to fetch.
  void activatePane() override {}
  // Between the activity begin and the reward end, both exclusive.
  bool inActivityTime() const;
  bool claimable() const;
  void updateCountdown();
  void redEnvelopeClicked(engine::Node* sender, int events);
  void closeClicked(engine::Node* sender);
  void payClicked(engine::Node* sender);
  void giftClicked(engine::Node* sender);

  void onEnter() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void recv(engine::HttpService* client, const engine::HttpResult& response);

  // Not retained: parts of the layout tree.
  engine::Node* _redEnvelopeIcon = nullptr;
  engine::PushButton* _redEnvelopeButton = nullptr;
  engine::Node* _countdown = nullptr;
  engine::Node* _countdownLabel = nullptr;
  engine::Node* _timeoverHint = nullptr;
  LayoutMembers _members;
};

class RedBagActivityLoader : public NodeLoader<RedBagActivityLoader, RedBagActivity, engine::LayerBuilder> {};
