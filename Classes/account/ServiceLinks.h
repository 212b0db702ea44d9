#pragma once

// Connects start-up and the game manager to the zone holder, the WebSocket channel, the channel bridge, the
// Java-side helpers, the analytics listener and the platform client. Called once when the library loads,
// before the application launches.
class ServiceLinks {
 public:
  static void install();
};
