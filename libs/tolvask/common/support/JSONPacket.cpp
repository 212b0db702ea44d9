/*
 * Converts between reply or request text and an envelope that owns its payload. Reading picks the
 * payload class through JSONCodec by the "type" string, so a prototype must be registered before
 * its replies are parsed; writing takes that string from the payload itself.
 */
#include "libs/tolvask/common/support/JSONPacket.h"

#include <json/writer.h>

#include "libs/tolvask/common/support/JSONCodec.h"

namespace tolvask {

JSONPacket::JSONPacket(const std::string& text) {
  if (text.empty()) {
    _code = kNoReplyCode;
    _message = kNoReplyMessage;
    return;
  }
  Json::Value parsed;
  _wasObject = JSONObject::parseObject(text, &parsed);
  if (!_wasObject) return;
  // Through a const reference, operator[] gives null for a missing key instead of inserting it,
  // and the typed reads turn that null into defaults.
  const Json::Value& root = parsed;
  _id = JSONObject::readInt(root["id"]);
  const Json::Value& error = root["error"];
  if (error.isObject()) {
    _code = JSONObject::readInt(error["code"]);
    _message = JSONObject::readString(error["message"]);
  }
  const Json::Value& type = root["type"];
  const Json::Value& data = root["data"];
  if (!type.isString() || !data.isObject()) return;
  const JSONObject* prototype = JSONCodec::find(type.asString());
  if (prototype) _data.reset(prototype->build(data));
}

void JSONPacket::setError(int code, std::string message) {
  _code = code;
  _message = std::move(message);
}

std::string JSONPacket::toString() const {
  Json::Value root(Json::objectValue);
  if (_id != 0) root["id"] = _id;
  if (_code != 0) {
    root["error"]["code"] = _code;
    root["error"]["message"] = _message;
  }
  if (_data) {
    // A payload with nothing set is written as null.
    Json::Value data;
    // Called directly because toJson would start from an empty object and write {} where null is
    // wanted.
    _data->encode(data);
    root["data"] = data;
    root["type"] = _data->GetTypeName();
  }
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, root);
}

}  // namespace tolvask
