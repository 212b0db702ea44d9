#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/StandInScript.h"

namespace platform {

// One Facebook friend as the activity hands it over: invite token, display name, picture address.
struct FacebookFriend {
  std::string token;  // secret: never logged nor reported
  std::string name;
  std::string picture;
};

// The main activity's Facebook methods as its SDK answers them: each call returns at once and the answer
// comes later, from the stand-in's own Java thread, through the activity's natives, with the activity as the
// calling object. Each method answers, fails (a false flag; an empty friend list; an empty info text) or
// never answers, as scripted. A native nobody registered drops the answer (JavaNatives).
class FacebookStandIn {
 public:
  static constexpr const char* kActivityClass = "com/corvalt/valemoor/MainActivity";
  // The natives it answers through.
  static constexpr const char* kFlagSignature = "(Z)V";                     // setIsLogin, loginResult, ...
  static constexpr const char* kFriendsSignature = "(Ljava/util/List;Z)V";  // friendDetails
  static constexpr const char* kInfoSignature = "(Ljava/lang/String;)V";    // torvikInfo

  struct Script {
    bool loggedIn = false;                // what "facebook_isLogin" reports until a login answers
    std::vector<FacebookFriend> friends;  // the list "facebook_friendDetails" answers with
    std::string info;                     // the text "facebook_torvikInfo" answers with
  };

  FacebookStandIn();
  explicit FacebookStandIn(Script script);
  // Uninstalls, and joins its thread after the answers already on their way.
  ~FacebookStandIn();
  FacebookStandIn(const FacebookStandIn&) = delete;
  FacebookStandIn& operator=(const FacebookStandIn&) = delete;

  // method: "facebook_login" and the like.
  void setReply(const std::string& method, StandInReply reply);
  // Before install; lines such as "facebook: login → loginResult(true)".
  void setReporter(StandInScript::Reporter reporter);
  // Puts its six methods into the bridge for the activity's class, replacing what was there.
  void install();
  void uninstall();
  // Returns once every answer of the calls made so far has been handed to its native.
  void waitIdle();
  // The texts "facebook_invite" was called with (comma-joined tokens), for the tests.
  std::vector<std::string> invites() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace platform
