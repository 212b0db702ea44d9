#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::zone {

class ZoneService;

// Zone login ("PlatLoginServlet": a channel account's uid and token, or a live platform session's uin and
// token) and the session check ("CheckLoginServlet").
class LoginHandlers {
 public:
  static ServletReply platLogin(ZoneService& service, ServletCall& call);
  static ServletReply checkLogin(ServletCall& call);
};

}  // namespace devserver::zone
