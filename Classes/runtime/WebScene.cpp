/*
 * Forwards web view commands to the Java main activity over JNI. The calls that take an address
 * pass it through acceptAddress first, then callActivity finds the activity and invokes the method
 * by name. No state of the view is kept on this side.
 */
#include "runtime/WebScene.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JavaBridge.h"

namespace {

// JNI notation for a method that takes one String and returns nothing.
constexpr const char* kStringArg = "(Ljava/lang/String;)V";

bool isWebAddress(const char* url) {
  if (!url) return false;
  std::string text(url);
  auto startsWith = [&](const char* scheme) {
    return text.compare(0, std::char_traits<char>::length(scheme), scheme) == 0;
  };
  return startsWith("http://") || startsWith("https://");
}

// Calls a method of the main activity; a missing activity or method is skipped with the Java side's log line.
void callActivity(const char* method, const char* signature, const platform::JavaArgs& args) {
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  platform::JavaObject activity =
      bridge.callStatic(WebScene::kActivityClass, "getJavaActivity", "()Ljava/lang/Object;").asObject();
  if (!activity) {
    engine::Log::write(engine::LogLevel::Warn, "game", "jni:getJavaActivity 函数不存在");
    return;
  }
  if (bridge.callMethod(activity, method, signature, args).missing())
    engine::Log::logf(engine::LogLevel::Warn, "game", "jni:%s 函数不存在", method);
}

// The web view is for web pages: anything else (file:, javascript:, app schemes) is refused.
bool acceptAddress(const char* url) {
  if (isWebAddress(url)) return true;
  engine::Log::logf(engine::LogLevel::Warn, "game", "web view: refused address %s",
                    url ? engine::Log::redactUrl(url).c_str() : "(null)");
  return false;
}

}  // namespace

WebScene* WebScene::create() {
  auto* scene = new WebScene();
  scene->autorelease();
  return scene;
}

void WebScene::showWebView(const char* url) {
  if (!acceptAddress(url)) return;
  // The view is displayed first and then given the address. Each call looks up the activity and
  // reports a missing method by itself, so one can be skipped while the other goes through.
  callActivity("displayWebView", kStringArg, {std::string(url)});
  callActivity("updateURL", kStringArg, {std::string(url)});
}

void WebScene::updateURL(const char* url) {
  if (!acceptAddress(url)) return;
  callActivity("updateURL", kStringArg, {std::string(url)});
}

void WebScene::removeWebView() { callActivity("removeWebView", "()V", {}); }
