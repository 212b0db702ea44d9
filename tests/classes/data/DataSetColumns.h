#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace data_testing {

// The columns a row of a data-set file may carry and the JSON kind each needs so that its row reader
// takes the value rather than a default (a wrong kind reads as absent). Columns are written
// "name:kind", "?" after a column the row may leave out, "*" ending a name prefix. Kinds: i integer,
// n number, s text, d text of a decimal number, l text of comma-separated decimal numbers (may be
// empty), a array of integers, r array of objects, o object of integers.
std::string columnsOf(const std::string& file);

// What is wrong with one row against a column list: a column missing, of the wrong kind, or unknown.
std::vector<std::string> columnProblems(const std::string& columns, const rapidjson::Value& row);

}  // namespace data_testing
