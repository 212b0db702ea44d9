/*
 * Reads typed fields from a message envelope, giving a default when the envelope is missing, is
 * not an object or holds a member of the wrong type. The getters look names up through member(),
 * which inserts nothing, so only _toString() changes the envelope.
 */
#include "net/JsonPacketx.h"

#include <json/json.h>

#include <cstring>

#include "base/JsonFiles.h"

JsonPacketx::JsonPacketx(const char* text) : _envelope(std::make_unique<Json::Value>()) {
  if (text) readJsonData(text, std::strlen(text), *_envelope);
}

JsonPacketx::JsonPacketx(Json::Value envelope) : _envelope(std::make_unique<Json::Value>(std::move(envelope))) {}

const Json::Value& JsonPacketx::member(const char* name) const {
  // Static, so the reference returned for a missing member stays valid after the call.
  static const Json::Value kNull;
  if (!_envelope || !_envelope->isObject()) return kNull;
  const Json::Value* found = _envelope->find(name, name + std::strlen(name));
  return found ? *found : kNull;
}

std::string JsonPacketx::_getType() const {
  const Json::Value& type = member("type");
  return type.isString() ? type.asString() : std::string();
}

int JsonPacketx::_getId() const {
  const Json::Value& id = member("id");
  return id.isInt() ? id.asInt() : 0;
}

int JsonPacketx::_getErrCode() const {
  const Json::Value& error = member("error");
  // Indexing a JSON text or number by name is an error in JsonCpp, so the type is checked first.
  if (!error.isObject()) return 0;
  const Json::Value& code = error["code"];
  return code.isInt() ? code.asInt() : 0;
}

std::string JsonPacketx::_getErrMsg() const {
  const Json::Value& error = member("error");
  if (!error.isObject()) return {};
  const Json::Value& desc = error["desc"];
  return desc.isString() ? desc.asString() : std::string();
}

std::string JsonPacketx::_toString() {
  if (!_envelope) return {};
  // Any other kind of value is replaced by an empty object, because only an object can take the
  // "data" member.
  if (!_envelope->isObject()) *_envelope = Json::Value(Json::objectValue);
  Json::Value& data = (*_envelope)["data"];
  if (data.isNull()) data = Json::Value(Json::objectValue);
  return compactJsonText(*_envelope);
}
