/*
 * Turns a finished download of the pictures' configuration into a notification for one activity.
 * The JSON is keyed by the activity id written as text.
 */
#include "shop/NoticeVersionHandler.h"

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "engine/services/Notifier.h"

NoticeVersionHandler* NoticeVersionHandler::create(int activityId) {
  auto* handler = new NoticeVersionHandler(activityId);
  handler->autorelease();
  return handler;
}

void NoticeVersionHandler::onHttpRequestCompleted(engine::HttpService*, const engine::HttpResult& result) {
  if (!result.succeeded()) return;
  // The parser takes a mutable buffer, so the body is copied first.
  std::vector<char> bytes(result.body().begin(), result.body().end());
  Json::Value config;
  if (!readJsonData(&bytes, config) || !config.isObject()) return;
  // An absent id yields a null entry, and both texts below become empty.
  const Json::Value& entry = config[std::to_string(_activityId)];
  auto text = [&entry](const char* key) {
    const Json::Value& value = entry.isObject() ? entry[key] : Json::Value::nullSingleton();
    // A value that is not a string, such as a number, counts as absent.
    return value.isString() ? value.asString() : std::string();
  };
  std::map<std::string, std::string> found = {{"package", text("package")}, {"version", text("version")}};
  engine::Notifier::shared().post(notification::kOnFeatchActivityVersion, engine::BoxedStringMap::create(found));
}
