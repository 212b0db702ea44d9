/*
 * Supplies the Java platform helper's answers on the desktop: fixed values for network state, name
 * and version, and a new random identifier at each request.
 */
#include "desktop/DesktopPlatformHelper.h"

#include <cstdio>
#include <random>

#include "desktop/JavaNames.h"
#include "platform/JavaBridge.h"

namespace desktop {

using platform::JavaArgs;
using platform::JavaValue;

std::string DesktopPlatformHelper::randomUuid() {
  std::random_device device;
  unsigned char b[16];
  // Each draw supplies one byte; only its low 8 bits are kept.
  for (auto& byte : b) byte = static_cast<unsigned char>(device() & 0xFF);
  // The high half of byte 6 must be 4, the version: 0xAB becomes 0x4B.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  // The top two bits of byte 8 must be 10, the variant: 0xFF becomes 0xBF.
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 hyphens and the closing null.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

void DesktopPlatformHelper::install() {
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  // Wraps a value fixed at install time; randomUUID needs its own closure to differ between calls.
  auto answer = [](JavaValue value) { return [value](const JavaArgs&) { return value; }; };
  bridge.installStatic(java::kPlatformHelper, "randomUUID", "()Ljava/lang/String;",
                       [](const JavaArgs&) { return JavaValue(randomUuid()); });
  bridge.installStatic(java::kPlatformHelper, "isEnableNetwork", "()Z", answer(true));
  bridge.installStatic(java::kPlatformHelper, "isEnableWifi", "()Z", answer(true));
  bridge.installStatic(java::kPlatformHelper, "getAppName", "()Ljava/lang/String;", answer(std::string(kAppName)));
  bridge.installStatic(java::kPlatformHelper, "getAppVersion", "()Ljava/lang/String;",
                       answer(std::string(kAppVersion)));
}

void DesktopPlatformHelper::uninstall() { platform::JavaBridge::shared().uninstallClass(java::kPlatformHelper); }

}  // namespace desktop
