#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PayPrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PushButton.h"

class PayItem;
class UserModel;

// The monthly card (scene 40): the card's offer, the days it still runs and whether today's bonus was taken,
// which the player takes here. The card is bought on the recharge screen; its expiry and the day's bonus count
// come from the server.
class MonthlyCardScene : public engine::InputLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_MonthCard.ccbi";
  // The player limit counting the bonuses taken today.
  static constexpr int kBonusLimit = 2;

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static MonthlyCardScene* create();
  MonthlyCardScene();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void updateUI();
  // Whole days until the expiry (server seconds), 0 once it has passed.
  static int daysLeft(long long expiry, long long now);

  void closeClicked(engine::Node* sender);
  void buyClicked(engine::Node* sender);
  void getClicked(engine::Node* sender, int events);

  const PayPrototype& offer() const { return _offer; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onGotBonus();
  void onBonusFailed(const std::string& text);

  PayPrototype _offer;
  std::shared_ptr<UserModel> _model;
  // Not retained: parts of the layout tree.
  PayItem* _payItem = nullptr;
  engine::Node* _leftDaysNum = nullptr;
  engine::Node* _alreadyTakenToday = nullptr;
  engine::PushButton* _getButton = nullptr;
  engine::Node* _getFollowHelp = nullptr;
  LayoutMembers _members;
};

class MonthlyCardSceneLoader : public NodeLoader<MonthlyCardSceneLoader, MonthlyCardScene, engine::LayerBuilder> {};
