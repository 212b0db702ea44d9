#pragma once

#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Scene.h"
#include "runtime/ConfirmDialog.h"

// The board of the operators' announcements (scene 20), the scene's first child. Its close button hands over
// to the caller's callback, which replaces or pops the scene.
class SystemNoticeLayer : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/SystemNoticeMenu.ccbi";

  // A new scene tagged 20 with the board shown at once (a bare tagged scene when the layout is missing).
  static engine::Scene* scene();
  static SystemNoticeLayer* create();

  // Keeps a copy of the array and lists the announcements for the player's zone: an element with a
  // non-empty "flag" (comma-separated zone ids) only when the zone is among them.
  void setNotices(const Json::Value& notices);
  // (title, text) of the listed announcements, in order.
  const std::vector<std::pair<std::string, std::string>>& shownNotices() const { return _shown; }
  // The close callback: retained, scheduled once for the next frame on close, then released.
  void setOnCompleteCallback(CallbackHelper* callback) override { _closeCallback = callback; }
  void closeClicked(engine::Node* sender, int events);

  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;

 private:
  Json::Value _notices;
  std::vector<std::pair<std::string, std::string>> _shown;
  engine::Retained<CallbackHelper> _closeCallback;
};

class SystemNoticeLayerLoader : public NodeLoader<SystemNoticeLayerLoader, SystemNoticeLayer, engine::LayerBuilder> {};
