#pragma once

// Every record the game keeps process-wide about one player, in one list: what the player owns and wears,
// the done tutorials, the badges, the tower run, the last battle's inputs, the lineup and the friends of
// other players last seen, the player search and the friends screen's choices, and the map chosen. The login road
// forgets them all as it starts, so whatever way leads back to login, the next player begins with nothing of the last.
class PlayerRecords {
 public:
  // Empties each record. Main thread.
  static void forget();
  // Hands forget() to the login road.
  static void install();
};
