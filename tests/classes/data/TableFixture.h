#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include <json/value.h>
#include <rapidjson/document.h>

#include "data/DBTableBase.h"

namespace data_testing {

// Parses JSON text; a parse failure fails the test and gives a null document.
rapidjson::Document parseRapid(const std::string& text);
Json::Value parseJsonCpp(const std::string& text);
// The same for a file of tests/fixtures/classes/data/.
rapidjson::Document rapidFixture(const std::string& name);
Json::Value jsonCppFixture(const std::string& name);
// Fills the localisation table from JSON text of the localisation file's shape.
void loadTexts(const std::string& text);

// The table of a row type (no comma, so it fits in test macros).
template <class Row>
using TableOf = DBTableBase<Row, int>;

template <class Row>
void addRow(const std::optional<Row>& row) {
  if (row) DBTableBase<Row, int>::addData(row->getId(), *row);
}

// Empties the row type's table and fills it from an array of rows, as the loader does.
template <class Row>
void fillTable(const rapidjson::Value& rows) {
  DBTableBase<Row, int>::clear();
  for (const auto& element : rows.GetArray()) addRow(Row::createByJson(element));
}

template <class Row>
void fillTable(const Json::Value& rows) {
  DBTableBase<Row, int>::clear();
  for (const Json::Value& element : rows) addRow(Row::createByJson(element));
}

// The same for a root object whose member values are rows ("pve.json", "dialog.json"), or, with
// nested, objects of rows ("pveall.json").
template <class Row>
void fillTableFromObject(const rapidjson::Value& root, bool nested = false) {
  DBTableBase<Row, int>::clear();
  for (const auto& member : root.GetObject()) {
    if (!nested) {
      addRow(Row::createByJson(member.value));
      continue;
    }
    for (const auto& inner : member.value.GetObject()) addRow(Row::createByJson(inner.value));
  }
}

// Reads one row from the JSON text of one object, with the parser the row type reads.
template <class Row>
auto readRow(const std::string& text) {
  if constexpr (std::is_invocable_v<decltype(&Row::createByJson), const rapidjson::Value&>) {
    return Row::createByJson(parseRapid(text));
  } else {
    return Row::createByJson(parseJsonCpp(text));
  }
}

}  // namespace data_testing
