#pragma once

#include <memory>
#include <string>

#include "desktop/HostSinks.h"

namespace desktop {

// The account the desktop channel logs in: a channel account of the game server.
struct ChannelAccount {
  std::string uid;
  std::string token;  // secret: never written to the transcript
};

// The channel SDK of the desktop, behind the Java class the channel bridge calls: it initialises at once,
// logs in the configured account and answers as a phone's SDK does, by posting "onPlatformInitDidFinish"
// and "onPlatformLogined" for the next frame. Its zone login form is that account's uid and token.
class DesktopChannel {
 public:
  static constexpr const char* kChannelFlag = "desktop";

  DesktopChannel(HostSinks sinks, ChannelAccount account);
  // Puts its methods into the bridge, replacing what was there.
  void install() const;
  static void uninstall();

  // "uid=…&token=…&channel=desktop", each value form-encoded; empty without an account.
  static std::string loginPostData(const ChannelAccount& account);

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace desktop
