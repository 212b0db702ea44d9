#pragma once

#include <list>
#include <memory>
#include <string>
#include <utility>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"

class UserModel;
namespace engine {
class TapItem;
}

// Twisted fate (scene 41), the daily card game: the server deals candidate prizes face down, the player picks
// as many cards as the login days allow (three at most), and the server decides which prizes the picks win.
class TwistedFateScene : public engine::InputLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_TwistedFate.ccbi";
  // The player limit that counts today's draw.
  static constexpr int kDrawLimit = 3;
  static constexpr int kMostPicks = 3;
  static constexpr float kTurnDelay = 0.7f;
  enum State { kWaiting = 0, kPicking = 3, kAllPicked = 4, kDrawn = 5 };

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static TwistedFateScene* create();
  TwistedFateScene();

  void onEnter() override;
  void onEnterTransitionFinished() override;
  void onExit() override;

  bool completedToday() const;
  int numOfCardsToDraw() const;
  int numOfCardsToDrawTomorrow() const;
  void updateUI();
  void drawnOneCard();
  void withDrawnOneCard();
  void onGotCandidates();
  void onGetCandidatesFailed(const std::string& text);
  void onGotCards();
  void onGetCardsFailed(const std::string& text);
  void errorO(const std::string& text);

  void closeClicked(engine::Node* sender);
  void actionClicked(engine::Node* sender);

  int state() const { return _state; }
  int picked() const { return _picked; }
  engine::Node* cardsNode() const { return _cardsNode; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showHint(const char* key);

  int _state = kWaiting;
  int _picked = 0;
  std::shared_ptr<UserModel> _model;
  std::list<std::pair<int, int>> _candidates;
  // Not retained: parts of the layout tree.
  engine::Node* _leftNum = nullptr;
  engine::Node* _leftNumTomorrow = nullptr;
  engine::Node* _cardsNode = nullptr;
  engine::Node* _tipNode = nullptr;
  engine::Node* _buttonNode = nullptr;
  engine::TapItem* _actionButton = nullptr;
  LayoutMembers _members;
};

class TwistedFateSceneLoader : public NodeLoader<TwistedFateSceneLoader, TwistedFateScene, engine::LayerBuilder> {};
