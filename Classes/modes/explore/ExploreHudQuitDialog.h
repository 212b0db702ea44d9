#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"

// Asks whether to leave the map; on OK the server is told and, once it agrees, the map is left for the
// screen its kind returns to. A refusal shows the server's text and the dialog stays.
class ExploreHudQuitDialog : public DialogLayer,
                             public engine::ActionBinder,
                             public engine::MemberBinder,
                             public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/QuitMap.ccbi";

  static ExploreHudQuitDialog* create();
  ExploreHudQuitDialog();
  bool init() override;

  // Retained; replaces the one before.
  void setCallback(CallbackHelper* callback) { _cancelCallback = callback; }
  void cancelClicked(engine::Node* sender, int events);
  void okClicked(engine::Node* sender, int events);
  virtual void recv(engine::HttpService* client, const engine::HttpResult& response);
  void quit();
  void removeSelfFromParent() { removeFromParent(true); }
  bool requestInFlight() const { return _requesting; }

  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Retained<CallbackHelper> _cancelCallback;
  bool _requesting = false;
  engine::PushButton* _okButton = nullptr;  // not retained: parts of the layout tree
  engine::PushButton* _cancelButton = nullptr;
  LayoutMembers _members;
};

class ExploreHudQuitDialogBuilderLoader
    : public NodeLoader<ExploreHudQuitDialogBuilderLoader, ExploreHudQuitDialog, engine::LayerBuilder> {};
