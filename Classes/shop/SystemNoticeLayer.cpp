#include "shop/SystemNoticeLayer.h"

#include <cstdlib>

#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/User.h"
#include "runtime/DialogClosing.h"
#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

namespace {

std::string textOr(const Json::Value& element, const char* key, const char* fallback) {
  const Json::Value& v = element[key];
  return v.isString() ? v.asString() : std::string(fallback);
}

bool shownInZone(const std::string& flag, int zone) {
  if (flag.empty()) return true;
  for (const std::string& part : split(flag, ","))
    if (std::strtol(part.c_str(), nullptr, 10) == zone) return true;
  return false;
}

}  // namespace

SystemNoticeLayer* SystemNoticeLayer::create() { return engine::makeAutoreleased<SystemNoticeLayer>(); }

engine::Scene* SystemNoticeLayer::scene() {
  engine::Scene* scene = makePlaceholderScene(kSceneSystemNotice);
  if (auto* board = dynamic_cast<SystemNoticeLayer*>(loadCCB(kLayout))) {
    scene->addChild(board);
    board->show();
  }
  return scene;
}

void SystemNoticeLayer::setNotices(const Json::Value& notices) {
  _notices = notices;
  _shown.clear();
  if (!notices.isArray()) return;
  int zone = User::Self()->zoneId;
  for (const Json::Value& element : notices) {
    if (!element.isObject() || !shownInZone(textOr(element, "flag", ""), zone)) continue;
    _shown.emplace_back(textOr(element, "title", "标题"), textOr(element, "systemNotice", "正文"));
  }
}

void SystemNoticeLayer::closeClicked(engine::Node*, int) { scheduleOnceAndRelease(_closeCallback); }

engine::ActionBinder::ButtonHandler SystemNoticeLayer::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "closeClicked")
    return [this](engine::Node* sender, int events) { closeClicked(sender, events); };
  return ConfirmDialog::bindButton(target, name);
}
