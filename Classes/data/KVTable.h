#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Sqlite;

// The key-value table "kvs": text values by (area, key), stamped with their modification time.
class KVTable {
 public:
  explicit KVTable(Sqlite* db) : _db(db) {}  // not owned

  // Creates the table and its two indexes when missing.
  void init();
  void drop();
  // "" when absent.
  std::string get(const std::string& area, const std::string& key);
  // mdate in ms since 1970; -1 stamps now.
  void set(const std::string& area, const std::string& key, const std::string& value, std::int64_t mdate = -1);
  void remove(const std::string& area, const std::string& key);
  // Removes every key of the area.
  void clean(const std::string& area);
  // Appends up to count values of the area, newest first, after skipping offset of them.
  void gets(const std::string& area, int offset, int count, std::vector<std::string>& out);

  // Integers are stored as {"data":n} and a newline.
  void setInt(const std::string& area, const std::string& key, int value);
  void setLong(const std::string& area, const std::string& key, std::int64_t value);
  // 0 when absent, unreadable or not a number.
  int getInt(const std::string& area, const std::string& key);
  std::int64_t getLong(const std::string& area, const std::string& key);

 private:
  Sqlite* _db;
};
