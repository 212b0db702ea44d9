#pragma once

#include <json/value.h>

// Channel replies that spend gems, gold or an item report the new balances as plain members ("coin", "gold",
// "item_num" of one item) rather than as player state: this makes them player state ({"role":{...}, "item":[...]})
// for `User::LoadFromJson`, so the spend is seen. The item's stack is the player's stack of `itemProtoId`; an
// item count is left out when the player holds none. Empty when the reply reports nothing.
Json::Value spentBalances(const Json::Value& data, int itemProtoId);
