#pragma once

#include <functional>
#include <string>
#include <vector>

#include "social/FBFriendResult.h"

// The one way to Facebook: the main activity's methods through the Java-call bridge, each answered later by an
// export that hands the result to the main thread. One stored callback per kind of request, replaced by the next
// request of that kind; a result with no callback stored is dropped. Main thread only, except the hand* entries.
class FacebookController {
 public:
  static constexpr const char* kActivityClass = "com/corvalt/valemoor/MainActivity";

  using FlagCallback = std::function<void(bool)>;
  using FriendsCallback = std::function<void(bool, std::vector<FBFriendResult>)>;
  using InfoCallback = std::function<void(bool, std::string, std::string)>;

  static FacebookController* GetInstance();

  // Asks the activity, and answers with the flag of the last login result (false before the first).
  bool IsLoggedIn() const;
  void LogIn(FlagCallback callback);
  void SendRequestShare(FlagCallback callback);
  // The friends' invite tokens joined by ",".
  void SendRequestInvite(std::vector<FBFriendResult> friends, FlagCallback callback);
  void FetchFriendDetails(FriendsCallback callback);
  void GetTorvikInformation(InfoCallback callback);

  // The tokens joined by "," in order, with no trailing separator.
  static std::string joinTokens(const std::vector<FBFriendResult>& friends);

  // Called by the exports on any thread: the values are copied, the stored callback runs on the main thread.
  static void handIsLogin(bool loggedIn);
  static void handLoginResult(bool ok);
  static void handShareResult(bool ok);
  static void handInviteResult(bool ok);
  static void handFriendDetails(bool ok, std::vector<FBFriendResult> friends);
  static void handTorvikInfo(std::string info);

  // Forgets the stored callbacks and both flags (tests).
  void reset();

 private:
  FacebookController() = default;

  bool _activityLoggedIn = false;
  FlagCallback _login, _share, _invite;
  FriendsCallback _friends;
  InfoCallback _info;
};
