/*
 * Reads a finished transcript line by line and condenses it into one sentence of scenes and
 * request results. It depends on the exact wording and prefixes of those lines, so a change to how
 * they are written must be matched here. Lines it does not recognise are ignored.
 */
#include "desktop/RunSummary.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace desktop {
namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// "200, code 0" → "code 0"; "200, error 11" → "error 11"; "404" → "status 404"; "failed: …" → "failed".
std::string httpResult(const std::string& result) {
  if (startsWith(result, "failed")) return "failed";
  // Without a comma find gives npos and substr keeps the whole text, so "404" is its own status.
  std::string status = result.substr(0, result.find(','));
  std::size_t comma = result.find(", ");
  std::string rest = comma == std::string::npos ? std::string() : result.substr(comma + 2);
  // A code or error wins over the status. "200, 12 bytes" has neither and ends up as "ok".
  if (startsWith(rest, "code ") || startsWith(rest, "error ")) return rest;
  if (status != "200") return "status " + status;
  return "ok";
}

// "CSA_Init #1" → "ok"; "CSA_EnterGame #8, code 0" → "code 0"; "…, error 5" → "error 5".
std::string socketResult(const std::string& frame) {
  std::size_t comma = frame.find(", ");
  if (comma == std::string::npos) return "ok";
  std::string rest = frame.substr(comma + 2);
  return startsWith(rest, "code ") || startsWith(rest, "error ") ? rest : "ok";
}

}  // namespace

std::string summarizeRun(const std::vector<std::string>& lines) {
  std::vector<int> scenes;
  std::map<std::string, int> results;
  int requests = 0;
  for (const std::string& line : lines) {
    if (startsWith(line, "scene ") && line.find(" entered") != std::string::npos) {
      // The offset 6 skips "scene ", and atoi stops at the first character that is not a digit.
      int id = std::atoi(line.c_str() + 6);
      // A scene entered again is not listed twice; the order is that of first entry.
      if (std::find(scenes.begin(), scenes.end(), id) == scenes.end()) scenes.push_back(id);
    } else if (startsWith(line, "http ← ")) {
      // The path never holds ": "; a failure's text may, so the result starts at the first one.
      std::size_t colon = line.find(": ", 7);
      if (colon == std::string::npos) continue;
      ++requests;
      ++results[httpResult(line.substr(colon + 2))];
    } else if (startsWith(line, "ws ← CSA_")) {
      ++requests;
      // The arrow takes three bytes in UTF-8, so "ws ← " is 7 bytes long and the rest starts at
      // "CSA_".
      ++results[socketResult(line.substr(7))];
    }
  }
  std::string text =
      "summary: " + std::to_string(scenes.size()) + (scenes.size() == 1 ? " screen" : " screens") + " reached (";
  for (std::size_t i = 0; i < scenes.size(); ++i) text += (i ? ", " : "") + std::to_string(scenes[i]);
  text += "); " + std::to_string(requests) + (requests == 1 ? " request" : " requests");
  std::vector<std::pair<std::string, int>> byCount(results.begin(), results.end());
  // The map is sorted by name and the sort is stable, so equal counts stay alphabetical: 2 ok, 12
  // code 0 and 2 error 11 read "12 code 0, 2 error 11, 2 ok".
  std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (std::size_t i = 0; i < byCount.size(); ++i)
    text += (i ? ", " : ": ") + std::to_string(byCount[i].second) + " " + byCount[i].first;
  return text;
}

}  // namespace desktop
