#pragma once

#include <functional>
#include <string>

namespace platform {

// The Java side's way back into the game. Safe on any thread: the work runs on the main thread at the
// start of the next frame, never during the call.
class JavaAnswers {
 public:
  // Posts the notification of that name with no object.
  static void postNotification(const std::string& name);
  // The object is a string object holding the payload, made when the notification is posted.
  static void postNotification(const std::string& name, const std::string& payload);
  static void runOnMain(std::function<void()> fn);
};

}  // namespace platform
