#pragma once

#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollArea.h"
#include "runtime/ConfirmDialog.h"

class SystemNoticeTableCell;

// The board of the operators' announcements (scene 20), the scene's first child: the announcements of the
// player's zone stacked top to bottom in a scrolling panel. Its close button hands over to the caller's
// callback, which replaces or pops the scene.
class SystemNoticeLayer : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/SystemNoticeMenu.ccbi";
  static constexpr float kWidth = 550;
  static constexpr float kSpacing = 10;
  static constexpr float kExtraHeight = 200;
  static constexpr int kScrollPriority = -129;

  // A new scene tagged 20 with the board shown at once (a bare tagged scene when the layout is missing).
  static engine::Scene* scene();
  static SystemNoticeLayer* create();
  SystemNoticeLayer();

  // Keeps a copy of the array and lists the announcements for the player's zone: an element with a
  // non-empty "flag" (comma-separated zone ids) only when the zone is among them. Missing texts read "标题"
  // and "正文".
  void setNotices(const Json::Value& notices);
  // (title, text) of the listed announcements, in order.
  const std::vector<std::pair<std::string, std::string>>& shownNotices() const { return _shown; }
  const std::vector<SystemNoticeTableCell*>& cells() const { return _cells; }
  // The panel the cells sit in; null before the first notices.
  engine::Node* container() const { return _container.get(); }
  engine::ScrollArea* scrollView() const { return _scrollView; }
  // The close callback: retained, scheduled once for the next frame on close, then released.
  void setOnCompleteCallback(CallbackHelper* callback) override { _closeCallback = callback; }
  void closeClicked(engine::Node* sender, int events);

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  Json::Value _notices;
  std::vector<std::pair<std::string, std::string>> _shown;
  std::vector<SystemNoticeTableCell*> _cells;  // not retained: children of the container
  engine::Node* _tableViewLayer = nullptr;     // not retained: parts of the layout tree
  engine::ScrollArea* _scrollView = nullptr;
  engine::Retained<engine::Node> _container;
  engine::Retained<CallbackHelper> _closeCallback;
  LayoutMembers _ownMembers;
};

class SystemNoticeLayerLoader : public NodeLoader<SystemNoticeLayerLoader, SystemNoticeLayer, engine::LayerBuilder> {};
