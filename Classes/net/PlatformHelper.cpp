/*
 * Passes each device query to a static Java method without arguments and converts the result to a
 * C++ value.
 */
#include "net/PlatformHelper.h"

#include "platform/JavaBridge.h"

namespace {

platform::JavaResult callHelper(const char* method, const char* signature) {
  return platform::JavaBridge::shared().callStatic(kPlatformHelperClass, method, signature);
}

// JNI finds a method by name and signature together, so these must match the Java return types,
// String and boolean.
const char kText[] = "()Ljava/lang/String;";
const char kFlag[] = "()Z";

}  // namespace

std::string NewUUID() { return callHelper("randomUUID", kText).asString(); }

bool isEnableNetwork() { return callHelper("isEnableNetwork", kFlag).asBool(false); }

bool isEnableWifi() { return callHelper("isEnableWifi", kFlag).asBool(false); }

std::string getAppName() { return callHelper("getAppName", kText).asString(); }

std::string getAppVersion() { return callHelper("getAppVersion", kText).asString(); }
