#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include <json/forwards.h>
#include <rapidjson/fwd.h>

// Type-checked reads of one member of a JSON object, for both JSON libraries the game uses. Tables and
// replies come from outside: a member that is missing, or of the wrong type, gives the default. An object
// that is not an object has no members. Numbers read as int or long long are truncated toward zero; a
// number outside the range of the type counts as absent.

int readJsonValue(const char* name, const Json::Value& object, int defaultValue);
long long readJsonValue(const char* name, const Json::Value& object, long long defaultValue);
double readJsonValue(const char* name, const Json::Value& object, double defaultValue);
std::string readJsonValue(const char* name, const Json::Value& object, const std::string& defaultValue);

int readJsonValue(const char* name, const rapidjson::Value& object, int defaultValue);
long long readJsonValue(const char* name, const rapidjson::Value& object, long long defaultValue);
double readJsonValue(const char* name, const rapidjson::Value& object, double defaultValue);
std::string readJsonValue(const char* name, const rapidjson::Value& object, const std::string& defaultValue);

// A text member the row cannot do without: true and out set when present as a text, else out untouched.
bool readJsonText(const char* name, const Json::Value& object, std::string& out);
bool readJsonText(const char* name, const rapidjson::Value& object, std::string& out);

// The member when it is an array (or an object); null when missing or of another type.
const rapidjson::Value* readJsonArray(const char* name, const rapidjson::Value& object);
const rapidjson::Value* readJsonObject(const char* name, const rapidjson::Value& object);

// A JSON value (an array element, a member value) as an int, long long or double, under the rules above;
// false, with out untouched, when it is not one.
bool jsonToInt(const Json::Value& value, int& out);
bool jsonToInt(const rapidjson::Value& value, int& out);
bool jsonToNumber(const Json::Value& value, int& out);
bool jsonToNumber(const Json::Value& value, long long& out);
bool jsonToNumber(const Json::Value& value, double& out);

// The decimal value of the text's leading digits after optional blanks and sign, as atoi reads it;
// 0 when there are none. Saturates instead of overflowing.
int decimalValue(const std::string& text);

// Reads the texts a row cannot do without, in order; at the first one missing, logs the row (type and
// id) as skipped and returns false.
using RowTexts = std::initializer_list<std::pair<const char*, std::string*>>;
bool readRowTexts(const char* rowType, int id, const Json::Value& json, RowTexts texts);
bool readRowTexts(const char* rowType, int id, const rapidjson::Value& json, RowTexts texts);

// True when a table row is an object; otherwise logs it as skipped.
bool isRowObject(const char* rowType, const Json::Value& json);
bool isRowObject(const char* rowType, const rapidjson::Value& json);

// The one log line of a table row that is dropped while reading (rowType "ItemPrototype", id as read).
void logSkippedRow(const char* rowType, const std::string& id, const std::string& reason);
// The same for a row that lacks a text it needs.
void logMissingText(const char* rowType, int id, const char* key);

// One int member of a row with its key, for rows read from a table of keys.
template <class Row>
struct IntKey {
  const char* key;
  int Row::*member;
};

// Reads every listed int member (missing or of another type: 0).
template <class Row, class Json, std::size_t N>
void readIntKeys(Row& row, const Json& json, const IntKey<Row> (&keys)[N]) {
  for (const IntKey<Row>& k : keys) row.*k.member = readJsonValue(k.key, json, 0);
}
