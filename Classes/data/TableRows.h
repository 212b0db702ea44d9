#pragma once

#include <optional>
#include <utility>

#include <json/value.h>
#include <rapidjson/document.h>

#include "data/DBTableBase.h"

// How a static-data file fills its row type's table: the table is emptied, then each row the row type
// reads is added under its id (the first row of an id wins; rows the type refuses are skipped). Main
// thread only.
namespace table_rows {

// Empties the row type's table for a refill; the entries it had take the new rows, and those left over are
// freed when the refill ends.
template <class Row>
class Refill {
 public:
  Refill() { DBTableBase<Row, int>::clearKeepingEntries(); }
  ~Refill() { DBTableBase<Row, int>::releaseSpareEntries(); }
  Refill(const Refill&) = delete;
  Refill& operator=(const Refill&) = delete;
};

template <class Row, class Json>
void add(const Json& element) {
  // Moved in: tables of thousands of rows with texts and maps.
  if (std::optional<Row> row = Row::createByJson(element))
    DBTableBase<Row, int>::addData(row->getId(), std::move(*row));
}

// The elements of an array; anything else leaves the table empty.
template <class Row>
void fillFromArray(const rapidjson::Value& rows) {
  Refill<Row> refill;
  if (!rows.IsArray()) return;
  for (const rapidjson::Value& element : rows.GetArray()) add<Row>(element);
}

template <class Row>
void fillFromArray(const Json::Value& rows) {
  Refill<Row> refill;
  if (!rows.isArray()) return;
  for (const Json::Value& element : rows) add<Row>(element);
}

// The member values of an object, or with nested the member values of its object members.
template <class Row>
void fillFromObject(const rapidjson::Value& root, bool nested) {
  Refill<Row> refill;
  if (!root.IsObject()) return;
  for (const auto& member : root.GetObject()) {
    if (!nested) {
      add<Row>(member.value);
    } else if (member.value.IsObject()) {
      for (const auto& inner : member.value.GetObject()) add<Row>(inner.value);
    }
  }
}

}  // namespace table_rows
