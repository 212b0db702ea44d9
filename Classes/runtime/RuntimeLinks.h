#pragma once

#include <functional>
#include <string>

namespace engine {
class KeyHandler;
class Node;
}  // namespace engine
class GameEventListener;
class SequentialUIPlayer;

// What start-up and the game manager reach in parts that are built on their own: the WebSocket channel,
// the zone's servlet host, the distribution-channel bridge, the Java-side helpers, the analytics listener
// and the tutorials. Each part fills its callables in when it is wired; an empty one means the part is not
// there, and the default named beside it applies.
struct RuntimeLinks {
  static RuntimeLinks& shared();

  // The channel's connect request (does nothing while it is open). Empty: nothing.
  std::function<void()> connectChannel;
  // The zone session id; empty text when there is none. Empty: no session.
  std::function<std::string()> sessionId;
  // The zone's address of a servlet with the session query. Empty: "".
  std::function<std::string(const std::string& servlet)> servletUrl;
  // The zone's server clock, ms since 1970. Empty: the device clock.
  std::function<long long()> serverTimeMs;
  // Whether the device has a network. Empty: true.
  std::function<bool()> networkAvailable;
  // The application's display name from the Java side. Empty: "".
  std::function<std::string()> appName;
  // The distribution channel's identifier. Empty: "".
  std::function<std::string()> channelFlag;
  // The channel bridge's keypad part, added to the key router at start-up (not owned). Null: none.
  engine::KeyHandler* channelKeys = nullptr;
  // A new analytics listener, handed to the event bus, which owns it. Empty: none is added.
  std::function<GameEventListener*()> makeAnalyticsListener;
  // Starts the delivery of the maker library's finished tasks. Empty: nothing.
  std::function<void()> startTaskTimer;
  // The cluster id of the platform client's game data; negative without game data. Empty: -1.
  std::function<long long()> clusterId;
  // The first not-yet-done tutorial a trigger starts ("" for none). Empty: "".
  std::function<std::string(const std::string& trigger)> tutorialFor;
  // Starts the tutorial on a node at a z-order, or in a dialog queue (one of node and player is set).
  // Empty: nothing.
  std::function<void(const std::string& name, engine::Node* node, int z, SequentialUIPlayer* player)> launchTutorial;
  // Whether the player has done the tutorial. Empty: false.
  std::function<bool(const std::string& name)> hasDoneTutorial;
  // Empties every process-wide record of the last player, as the login road starts. Empty: the player
  // object and the done tutorials only.
  std::function<void()> forgetPlayer;
};
