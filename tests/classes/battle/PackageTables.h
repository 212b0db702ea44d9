#pragma once

#include <string>

#include <rapidjson/document.h>

#include "data/DBTableBase.h"
#include "engine/services/Files.h"

// The battle's tables (heroes, NPCs, buffs, skills, story lines) filled from the local server's package, and
// the file paths the game searches for battle layouts, over a source tree. For tests, the fuzz target and the
// benchmark; false when a table cannot be read.
namespace battle_testing {

bool loadPackageTables(const std::string& sourceDir);
// Adds every row of one package file (an array of rows or an object of them) to its table; false when the file
// cannot be read.
template <class Row>
bool fillPackageTable(const std::string& sourceDir, const char* file) {
  std::string text;
  if (!engine::Files::shared().readText(sourceDir + "/devserver/data/package/" + file, text)) return false;
  rapidjson::Document d;
  d.Parse(text.c_str());
  auto add = [](const rapidjson::Value& element) {
    if (auto row = Row::createByJson(element)) DBTableBase<Row, int>::addData(row->getId(), *row);
  };
  if (d.IsArray()) {
    for (const auto& element : d.GetArray()) add(element);
  } else if (d.IsObject()) {
    for (const auto& member : d.GetObject()) add(member.value);
  } else {
    return false;
  }
  return true;
}
// The packaged resources as the game finds them, with the given folder searched first.
void useResources(const std::string& sourceDir, const std::string& firstSearched);

}  // namespace battle_testing
