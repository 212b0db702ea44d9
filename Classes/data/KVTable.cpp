/*
 * Stores text values in one SQLite table, each call preparing its own statement and binding area,
 * key and value as parameters, so no caller's text becomes part of the SQL. Integers take the same
 * path: they are wrapped in a small JSON text, go through set, and are unwrapped and range-checked
 * after get. init has to run before the reads and writes, since their statements name a table that
 * must exist.
 */
#include "data/KVTable.h"

#include <json/json.h>

#include <limits>

#include "base/JsonFiles.h"
#include "data/Sqlite.h"
#include "data/SqliteStatement.h"

namespace {

// The primary key on (area, key) is what makes the insert or replace in set overwrite a row
// instead of adding a second one.
const char kCreate[] =
    "create table if not exists kvs (area varchar(128), key varchar(128), mdate date, value text, "
    "primary key (area, key));"
    "create index if not exists kvsIndex on kvs (area, mdate);"
    "create index if not exists kvsArea on kvs (area);";

std::string integerText(std::int64_t n) { return "{\"data\":" + std::to_string(n) + "}\n"; }

// The "data" member of a stored integer text, within [lo, hi]; 0 otherwise.
std::int64_t readInteger(const std::string& text, std::int64_t lo, std::int64_t hi) {
  Json::Value root;
  if (!readJsonData(text.data(), text.size(), root) || !root.isObject()) return 0;
  const Json::Value& data = root["data"];
  if (data.isInt64()) {
    std::int64_t v = data.asInt64();
    // A number outside the range reads as 0 instead of being cut to fit: a stored 3000000000 gives
    // 0 through getInt and itself through getLong.
    return v >= lo && v <= hi ? v : 0;
  }
  // A fraction comes this way and loses its decimals: 7.9 gives 7.
  if (data.isDouble()) {
    double d = data.asDouble();
    if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) return static_cast<std::int64_t>(d);
  }
  return 0;
}

}  // namespace

void KVTable::init() { _db->exec(kCreate); }

void KVTable::drop() { _db->exec("drop table if exists kvs"); }

std::string KVTable::get(const std::string& area, const std::string& key) {
  SqliteStatement s(_db->handle(), "select value from kvs where area = ? and key = ?");
  s.bind(1, area).bind(2, key);
  // A missing row and a stored empty text look the same to the caller.
  return s.step() ? s.columnText(0) : std::string();
}

void KVTable::set(const std::string& area, const std::string& key, const std::string& value, std::int64_t mdate) {
  SqliteStatement s(_db->handle(), "insert or replace into kvs (area, key, mdate, value) values (?, ?, ?, ?)");
  s.bind(1, area).bind(2, key).bind(3, mdate == -1 ? Sqlite::getSystemMilTime() : mdate).bind(4, value);
  s.run();
}

void KVTable::remove(const std::string& area, const std::string& key) {
  SqliteStatement s(_db->handle(), "delete from kvs where area = ? and key = ?");
  s.bind(1, area).bind(2, key);
  s.run();
}

void KVTable::clean(const std::string& area) {
  SqliteStatement s(_db->handle(), "delete from kvs where area = ?");
  s.bind(1, area);
  s.run();
}

void KVTable::gets(const std::string& area, int offset, int count, std::vector<std::string>& out) {
  // SQLite reads the two limit values as offset, then count; a negative count means no upper
  // bound.
  SqliteStatement s(_db->handle(), "select value from kvs where area = ? order by mdate desc limit ?, ?");
  s.bind(1, area).bind(2, static_cast<std::int64_t>(offset)).bind(3, static_cast<std::int64_t>(count));
  while (s.step()) out.push_back(s.columnText(0));
}

void KVTable::setInt(const std::string& area, const std::string& key, int value) { set(area, key, integerText(value)); }

void KVTable::setLong(const std::string& area, const std::string& key, std::int64_t value) {
  set(area, key, integerText(value));
}

int KVTable::getInt(const std::string& area, const std::string& key) {
  return static_cast<int>(
      readInteger(get(area, key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t KVTable::getLong(const std::string& area, const std::string& key) {
  return readInteger(get(area, key), std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::int64_t>::max());
}
