/*
 * Reads members of a reply object so that a bad part costs only itself. Lookups go through
 * findMember, which answers null for a non-object; the number overloads share one template, and
 * forEachDelta adds its element checks on top of forEachElement. In the readKept overloads absence
 * is silent and a wrong type is logged, and in both cases the caller's value stands.
 */
#include "data/PlayerStateJson.h"

#include <cstring>

#include <json/value.h>

#include "data/ReadJsonValue.h"
#include "engine/base/Log.h"

namespace {

// The type test comes first because jsoncpp's find accepts only objects and null. The pointer
// leads into object and lives no longer than it.
const Json::Value* findMember(const Json::Value& object, const char* key) {
  return object.isObject() ? object.find(key, key + std::strlen(key)) : nullptr;
}

// One look-up of the member: replies carry thousands of numbers.
template <class T>
bool readNumber(const char* member, const Json::Value& object, const char* key, T& value) {
  const Json::Value* v = findMember(object, key);
  if (!v) return false;
  // Keeping value on failure relies on jsonToNumber not writing to it unless it succeeds.
  if (!jsonToNumber(*v, value)) {
    logBadPlayerState(member, std::string("\"") + key + "\" is not a number of its range; kept");
    return false;
  }
  return true;
}

}  // namespace

const Json::Value& memberOf(const Json::Value& object, const char* key) {
  const Json::Value* v = findMember(object, key);
  // The result refers into object or to jsoncpp's shared null, so object must not be a temporary
  // if the reference is kept.
  return v ? *v : Json::Value::nullSingleton();
}

bool readKept(const char* member, const Json::Value& object, const char* key, int& value) {
  return readNumber(member, object, key, value);
}

bool readKept(const char* member, const Json::Value& object, const char* key, long long& value) {
  return readNumber(member, object, key, value);
}

bool readKept(const char* member, const Json::Value& object, const char* key, double& value) {
  return readNumber(member, object, key, value);
}

bool readKept(const char* member, const Json::Value& object, const char* key, std::string& value) {
  const Json::Value* v = findMember(object, key);
  if (!v) return false;
  if (!v->isString()) {
    logBadPlayerState(member, std::string("\"") + key + "\" is not a text; kept");
    return false;
  }
  value = v->asString();
  return true;
}

bool forEachDelta(const char* member, const Json::Value& list, const char* keyName, const DeltaStep& step) {
  return forEachElement(member, list, [&](const Json::Value& e, unsigned i) {
    // An absent member arrives as null from memberOf, so it fails the int test and is logged like
    // a wrong type. Whether modifyType is a known value is left to step.
    int modifyType = 0;
    int key = 0;
    if (!e.isObject()) {
      logBadPlayerElement(member, i, "not an object");
    } else if (!jsonToInt(memberOf(e, "modifyType"), modifyType)) {
      logBadPlayerElement(member, i, "no int \"modifyType\"");
    } else if (!jsonToInt(memberOf(e, keyName), key)) {
      logBadPlayerElement(member, i, std::string("no int \"") + keyName + "\"");
    } else {
      step(e, modifyType, key);
    }
  });
}

bool forEachElement(const char* member, const Json::Value& list,
                    const std::function<void(const Json::Value& element, unsigned index)>& step) {
  if (!list.isArray()) {
    // memberOf gives null for an absent list, and a reply without the list is no error.
    if (!list.isNull()) logBadPlayerState(member, "not a list; ignored");
    return false;
  }
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) step(list[i], i);
  // An empty array also counts as handled.
  return true;
}

void logBadPlayerState(const char* member, const std::string& what) {
  engine::Log::logf(engine::LogLevel::Warn, "user", "player state \"%s\": %s", member, what.c_str());
}

void logBadPlayerElement(const char* member, unsigned index, const std::string& what) {
  engine::Log::logf(engine::LogLevel::Warn, "user", "player state \"%s\" element %u skipped: %s", member, index,
                    what.c_str());
}
