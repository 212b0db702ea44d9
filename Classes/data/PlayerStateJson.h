#pragma once

#include <functional>
#include <string>

#include <json/forwards.h>

// Checked reads of the player-state object that replies carry. A member of the wrong type counts as
// absent and is logged; a malformed list element is skipped and logged; nothing throws.

// The member of an object; null when the value is not an object or lacks it.
const Json::Value& memberOf(const Json::Value& object, const char* key);

// Replaces value with the member when it is present and of the type; a member of another type is logged
// ("member" names the part being read) and value kept. True when value was replaced.
bool readKept(const char* member, const Json::Value& object, const char* key, int& value);
bool readKept(const char* member, const Json::Value& object, const char* key, long long& value);
bool readKept(const char* member, const Json::Value& object, const char* key, double& value);
bool readKept(const char* member, const Json::Value& object, const char* key, std::string& value);

using DeltaStep = std::function<void(const Json::Value& element, int modifyType, int key)>;

// For the delta lists ("item", "card", "pve", ...), whose elements carry "modifyType" (1 add or replace,
// 2 remove) and an int key: calls step for every element, in order, that is an object with an int
// "modifyType" and an int key member; other elements are skipped and logged. A list that is not an array
// is skipped whole (logged unless null). False when the list was skipped.
bool forEachDelta(const char* member, const Json::Value& list, const char* keyName, const DeltaStep& step);

// Calls step for every element of a list that is not a delta list; false (logged unless null) when the
// value is not an array.
bool forEachElement(const char* member, const Json::Value& list,
                    const std::function<void(const Json::Value& element, unsigned index)>& step);

// The log lines of a malformed part of the player-state object.
void logBadPlayerState(const char* member, const std::string& what);
void logBadPlayerElement(const char* member, unsigned index, const std::string& what);
