/*
 * Finds message prototypes by type name in one map shared by the whole process.
 */
#include "libs/tolvask/common/support/JSONCodec.h"

namespace tolvask {

// Built on the first call, so static initialisers can register at any point.
std::map<std::string, const JSONObject*>& JSONCodec::prototypes() {
  static std::map<std::string, const JSONObject*> map;
  return map;
}

void JSONCodec::put(const std::string& name, const JSONObject* prototype) { prototypes()[name] = prototype; }

const JSONObject* JSONCodec::find(const std::string& name) {
  auto it = prototypes().find(name);
  return it == prototypes().end() ? nullptr : it->second;
}

std::size_t JSONCodec::size() { return prototypes().size(); }

}  // namespace tolvask
