#pragma once

#include <memory>
#include <string>

#include "libs/tolvask/common/support/JSONObject.h"

namespace tolvask {

// The envelope of every platform exchange: {"id", "error": {"code", "message"}, "type", "data"}.
class JSONPacket {
 public:
  // The code and text of a reply that never came (empty body).
  static constexpr int kNoReplyCode = -1;
  static constexpr const char* kNoReplyMessage = "网络异常！";

  JSONPacket() = default;
  // Takes ownership of the payload.
  explicit JSONPacket(JSONObject* data) : _data(data) {}
  // Reads a reply: an empty text gives kNoReplyCode; text that is not a JSON object gives code 0 and no
  // data; the payload is built only for a type the codec holds and a "data" object.
  explicit JSONPacket(const std::string& text);

  // The envelope as compact JSON: "id" and "error" only when not 0, "type" and "data" when there is data.
  std::string toString() const;

  int id() const { return _id; }
  void setId(int id) { _id = id; }
  int code() const { return _code; }
  const std::string& message() const { return _message; }
  void setError(int code, std::string message);
  // True when the text parsed to a JSON object (always true for a packet built in memory).
  bool wasObject() const { return _wasObject; }

  JSONObject* data() const { return _data.get(); }
  void setData(JSONObject* data) { _data.reset(data); }
  // Hands the payload over to the caller.
  JSONObject* releaseData() { return _data.release(); }

 private:
  int _id = 0;
  int _code = 0;
  std::string _message;
  bool _wasObject = true;
  std::unique_ptr<JSONObject> _data;
};

}  // namespace tolvask
