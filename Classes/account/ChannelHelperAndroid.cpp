/*
 * Forwards each channel operation to a static Java method through callChannel, which pairs the
 * method name with its JNI signature. When no usable answer comes back, state questions read false
 * and support questions read true, as in the base class.
 */
#include "account/ChannelHelperAndroid.h"

#include <json/json.h>

#include "engine/input/KeyRouter.h"
#include "platform/JavaBridge.h"

namespace {

// JNI signatures: argument types stand inside the parentheses and the result type follows, V for
// void and Z for boolean. One must match the Java declaration exactly or the method is not found.
const char kVoid[] = "()V";
const char kFlag[] = "()Z";
const char kText[] = "()Ljava/lang/String;";
const char kTakesText[] = "(Ljava/lang/String;)V";

platform::JavaResult callChannel(const char* method, const char* signature, const platform::JavaArgs& args = {}) {
  return platform::JavaBridge::shared().callStatic(ChannelHelperAndroid::kJavaClass, method, signature, args);
}

}  // namespace

void ChannelHelperAndroid::init() {
  callChannel("init", kVoid);
  // The router is given this object itself, which getInstance() keeps as a static.
  engine::KeyRouter::shared().add(this);
}

bool ChannelHelperAndroid::didInit() const { return callChannel("didInit", kFlag).asBool(false); }

void ChannelHelperAndroid::updateApp(const std::string& url) { callChannel("updateApp", kTakesText, {url}); }

void ChannelHelperAndroid::login() { callChannel("login", kVoid); }

bool ChannelHelperAndroid::isLogined() const { return callChannel("isLogined", kFlag).asBool(false); }

bool ChannelHelperAndroid::supportLogout() { return callChannel("supportLogout", kFlag).asBool(true); }

void ChannelHelperAndroid::logout() { callChannel("logout", kVoid); }

bool ChannelHelperAndroid::supportUserCenter() { return callChannel("supportUserCenter", kFlag).asBool(true); }

void ChannelHelperAndroid::enterUserCenter() { callChannel("enterUserCenter", kVoid); }

void ChannelHelperAndroid::switchAccount() { callChannel("switchAccount", kVoid); }

bool ChannelHelperAndroid::supportSwitchAccount() { return callChannel("supportSwitchAccount", kFlag).asBool(true); }

const char* ChannelHelperAndroid::channelFlag() const {
  platform::JavaResult result = callChannel("channelFlag", kText);
  // A missing method and a Java null both become null, so a caller can tell them from an empty
  // text.
  if (result.missing() || result.isNull()) return nullptr;
  _flag = result.asString();
  return _flag.c_str();
}

engine::BoxedString* ChannelHelperAndroid::makeLoginPostData() {
  platform::JavaResult result = callChannel("makeLoginPostData", kText);
  if (result.missing() || result.isNull()) return nullptr;
  return engine::BoxedString::create(result.asString());
}

std::string ChannelHelperAndroid::getInfo() { return callChannel("getInfo", kText).asString(); }

std::string ChannelHelperAndroid::getUin() const { return callChannel("getUin", kText).asString(); }

void ChannelHelperAndroid::pay(const Json::Value& order) {
  Json::StreamWriterBuilder builder;
  // Empty indentation makes the jsoncpp writer leave out line breaks; its default would spread the
  // order over several lines.
  builder["indentation"] = "";
  callChannel("pay", kTakesText, {Json::writeString(builder, order)});
}

void ChannelHelperAndroid::keyBackClicked() { callChannel("keyBackClicked", kVoid); }
