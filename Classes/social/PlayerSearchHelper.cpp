/*
 * Pages through a player search held in one shared object. setSearchKey starts over,
 * createSearchRequest builds the next page's request, and setSearchResponse stores the answer and
 * moves the window. After a short page no more requests are made, and createSearchRequest just
 * moves the window round the held results.
 */
#include "social/PlayerSearchHelper.h"

#include <algorithm>
#include <cstdlib>

#include "data/User.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "social/SocialNames.h"

namespace {

// Needs at least one character after the two letters: "Lv25" searches level 25, while "lv" alone
// is taken as a name.
bool isLevelKey(const std::string& key) {
  return key.size() >= 3 && (key[0] == 'l' || key[0] == 'L') && (key[1] == 'v' || key[1] == 'V');
}

}  // namespace

PlayerSearchHelper* PlayerSearchHelper::share() {
  static PlayerSearchHelper helper;
  return &helper;
}

void PlayerSearchHelper::setSearchKey(const std::string& key) {
  _key = key;
  _currentOffset = 0;
  _nextOffset = 0;
  _more = true;
  _results.clean();
}

JsonRequest* PlayerSearchHelper::createSearchRequest() {
  if (!_more) {
    _currentOffset = _nextOffset;
    _nextOffset += kPageSize;
    return nullptr;
  }
  Json::Value data(Json::objectValue);
  if (_key.empty())
    data["level"] = User::Self()->level;
  else if (isLevelKey(_key))
    data["level"] = std::atoi(_key.c_str() + 2);
  else
    data["name"] = _key;
  if (_nextOffset != 0) data["offset"] = _nextOffset;
  data["count"] = kPageSize;
  JsonRequest* request = JsonRequest::create();
  request->setType(social_message::kSearchPlayer);
  request->setData(data);
  return request;
}

int PlayerSearchHelper::setSearchResponse(JsonResponse* response) {
  _currentOffset = _nextOffset;
  // Moves on even without a response, which counts as an empty page and ends the fetching.
  _nextOffset += kPageSize;
  const Json::Value& data = response ? response->getData() : Json::Value::nullSingleton();
  const Json::Value& players = data.isObject() ? data["players"] : Json::Value::nullSingleton();
  const int count = players.isArray() ? static_cast<int>(players.size()) : 0;
  if (count < kPageSize) _more = false;
  for (int i = 0; i < count; ++i) {
    const Json::Value& row = players[i];
    if (row.isObject()) _results.add(row);
  }
  return count;
}

int PlayerSearchHelper::sizeOfSearchPlayers() const { return std::min(_results.count(), kPageSize); }

PlayerInfo* PlayerSearchHelper::getSearchPlayerByIndex(int i) const {
  const int held = _results.count();
  if (held == 0 || i < 0) return nullptr;  // no result: nothing to divide by
  // Wraps past the end: with 25 held and an offset of 20, index 7 gives entry 2.
  return _results.get((i + _currentOffset) % held);
}
