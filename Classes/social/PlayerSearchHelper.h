#pragma once

#include <cstdint>
#include <string>

#include "social/SortFriends.h"

class JsonRequest;
class JsonResponse;

// The paged player search, process-wide: the key, the window of five over the results received, and whether
// the server may hold more. A short page (four players or fewer) ends the asking; "more" then walks the window
// over the results already held.
class PlayerSearchHelper {
 public:
  static constexpr int kPageSize = 5;

  static PlayerSearchHelper* share();

  // A new search: both offsets 0, more on the server, no results.
  void setSearchKey(const std::string& key);
  const std::string& searchKey() const { return _key; }
  // The next "CSQ_SearchPlayer" (autoreleased; the caller adds the codec and its reply callback), or null when
  // the server has no more: then the window moves on over the results held. An empty key asks for the player's
  // own level; "lv" or "LV" (either case) and a number ask for that level from three characters on.
  JsonRequest* createSearchRequest();
  // Takes an answer; the number of players in it (0 without "players").
  int setSearchResponse(JsonResponse* response);
  // The rows of the window: the results, at most five.
  int sizeOfSearchPlayers() const;
  // The result at (i + the window's offset) modulo the results held; null when none is held.
  PlayerInfo* getSearchPlayerByIndex(int i) const;
  // The held result of the player, or null.
  PlayerInfo* findResult(std::int64_t id) const { return _results.getById(id); }
  int currentOffset() const { return _currentOffset; }
  int nextOffset() const { return _nextOffset; }
  bool moreOnServer() const { return _more; }

 private:
  PlayerSearchHelper() = default;

  std::string _key;
  int _currentOffset = 0;
  int _nextOffset = 0;
  bool _more = true;
  SortFriends _results;
};
