#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/PushButton.h"

class Thing;

// One button of the hub's activity bar, showing a thing's images and highlight.
class ActivityButton : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/MainMenu_BonusButton.ccbi";

  static ActivityButton* make();
  static ActivityButton* create();
  ActivityButton();

  // Keeps the thing (not owned), shows the highlight per the thing and takes its images as the normal and
  // highlighted backgrounds; an image missing from the frame cache leaves that state as it was.
  void updateUI(Thing* thing);
  // The pressed look.
  void selected(bool on);
  void highlight(bool on);
  Thing* thing() const { return _thing; }
  engine::PushButton* button() const { return _button; }

  // While on screen the highlight follows the thing every frame.
  void onEnter() override;
  void onExit() override;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::PushButton* _button = nullptr;  // not retained: parts of the layout tree
  engine::Node* _highlightNode = nullptr;
  Thing* _thing = nullptr;  // owned by the hub's things manager
  LayoutMembers _members;
};

class ActivityButtonLoader : public NodeLoader<ActivityButtonLoader, ActivityButton, engine::LayerBuilder> {};
