#pragma once

#include <string>

// The game's side of the Java class "com/corvalt/sharedlibs/NativeHelper", whose native methods the Java side
// calls on any of its threads. The hand-overs only queue work for the main thread; the getters return copies
// that the main thread refreshes every frame (and at once when asked on the main thread).
class NativeHelper {
 public:
  // GameManager::returnToLogin at the next frame. Any thread.
  static void returnToLoginScene();
  // The player's zone id in decimal, "0" before a zone is chosen. Any thread.
  static std::string getZoneId();
  // The platform game data's cluster id in decimal, "0" without game data. Any thread.
  static std::string getClusterId();
  // From the zone login reply; empty before it. Any thread.
  static std::string getChannelUserId();
  static std::string getChannelToken();

  // Main thread: takes fresh copies for the getters.
  static void refresh();
  // Main thread: refreshes the copies every frame from now on.
  static void start();
  // Main thread: no more refreshes each frame (the copies stay as they are).
  static void stop();
};
