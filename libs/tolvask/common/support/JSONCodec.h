#pragma once

#include <map>
#include <string>

namespace tolvask {

class JSONObject;

// The process-wide map from message type name to the prototype that builds messages of that type.
// Prototypes are not owned (they are the classes' static instances).
class JSONCodec {
 public:
  // Inserts or replaces.
  static void put(const std::string& name, const JSONObject* prototype);
  // The prototype registered under the name, or null.
  static const JSONObject* find(const std::string& name);
  static std::size_t size();

 private:
  static std::map<std::string, const JSONObject*>& prototypes();
};

}  // namespace tolvask
