/*
 * Turns a map of strings into a property list on disk and loads it through the engine's own file
 * lookup, as an application would.
 */
#include "tests/libs/tolvask/common/TestConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/AppConfig.h"
#include "engine/services/Files.h"

namespace tolvask_testing {
namespace {

// A single pass over the input keeps the ampersand of an inserted entity from being escaped again.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

}  // namespace

void loadTestConfig(const std::string& folder, const std::map<std::string, std::string>& strings) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : strings)
    xml += "  <key>" + escaped(key) + "</key>\n  <string>" + escaped(value) + "</string>\n";
  xml += "</dict>\n</plist>\n";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(folder + "/config.plist") << xml;
  engine::Files::shared().setResourceRoot(folder);
  engine::Files::shared().setSearchPaths({});
  ASSERT_TRUE(engine::AppConfig::shared().load("config.plist"));
}

}  // namespace tolvask_testing
