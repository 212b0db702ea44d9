#pragma once

#include <string>

#include "desktop/DesktopChannel.h"
#include "desktop/Transcript.h"
#include "engine/services/PlistValue.h"

namespace desktop {

// The configuration the game will start with, read by the host before the launch through the search path
// (the writable folder first, then the resources): which file it is, the server it names and the account
// of the desktop channel. Given a server address, it writes a copy naming that server into a folder of this
// run, for the search path to put first.
class HostConfig {
 public:
  static constexpr const char* kFileName = "config.plist";
  static constexpr const char* kUidKey = "desktopChannelUid";
  static constexpr const char* kTokenKey = "desktopChannelToken";
  // The local server's control token: the desktop channel completes a payment through the server with it.
  static constexpr const char* kControlTokenKey = "desktopControlToken";

  HostConfig() = default;
  ~HostConfig();
  HostConfig(const HostConfig&) = delete;
  HostConfig& operator=(const HostConfig&) = delete;

  // False when the copy cannot be written.
  bool prepare(const std::string& serverUrl, Transcript& transcript);
  // The run's folder holding the copy; empty without one.
  const std::string& overlayDir() const { return _overlay; }
  ChannelAccount account() const;
  // The game server ("host") and its control token; empty when not configured. The token is a secret.
  std::string serverUrl() const { return _config["host"].asString(); }
  std::string controlToken() const { return _config[kControlTokenKey].asString(); }

 private:
  bool writeOverlay(const std::string& serverUrl);

  engine::PlistValue _config;
  std::string _overlay;
};

}  // namespace desktop
