#pragma once

#include <deque>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MarkupLabel.h"

class WorldChatLayer;

// The one-line world chat ticker of the hub screens: every 5 s it shows the next line that arrived while it
// was on screen, else the next unread banner notice; a line wider than the window scrolls through once.
// Tapping it opens the world chat window. It is what enters the world chat when its screen has appeared
// and leaves it when the screen goes. Hidden while "world-chat" is locked.
class WorldChatBanner : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public engine::LayoutLoaded,
                        public HasLayoutMembers {
 public:
  static constexpr float kTickSeconds = 5.0f;
  static constexpr float kFirstTickSeconds = 0.5f;
  static constexpr float kScrollPause = 2.0f;
  static constexpr float kScrollSpeed = 100.0f;  // points a second
  static constexpr const char* kLock = "world-chat";

  static WorldChatBanner* create();
  bool init() override;
  WorldChatBanner();

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onEnterTransitionFinished() override;
  void onExitTransitionStarting() override;
  void onEnterTransitionDidFinish() { onEnterTransitionFinished(); }
  void onExitTransitionDidStart() { onExitTransitionStarting(); }

  // The ticker step.
  void popMessage(float dt);
  void openMessageMenu(engine::Node* sender);
  // The label's text, shown literally: markup in a line or a notice is not the banner's.
  void setMsg(const std::string& text);
  bool isLocked() const;

  // A line the player sent, shown at a later step.
  void queue(const std::string& text) { _queue.push_back(text); }
  std::size_t queued() const { return _queue.size(); }
  WorldChatLayer* window() const { return _window; }
  engine::MarkupLabel* label() const { return _msgLabel; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // The next text: the queue's head, else the first unread banner notice (marked read); empty for none.
  std::string nextText();
  void showNext(const std::string& text);
  void sendLine(WorldChatLayer* window, const std::string& text);

  std::deque<std::string> _queue;
  WorldChatLayer* _window = nullptr;  // not retained: a child of the running scene until its close delegate
  // Not retained: parts of the layout tree.
  engine::MarkupLabel* _msgLabel = nullptr;
  engine::Node* _stencil = nullptr;
  LayoutMembers _members;
};

class WorldChatBannerLoader : public NodeLoader<WorldChatBannerLoader, WorldChatBanner, engine::LayerBuilder> {};
