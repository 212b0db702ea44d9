#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

// One prepared statement, finalised when it goes. Every value is bound (SQLite copies it); on a null
// database or a statement that does not prepare, every call is a harmless no-op.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return _stmt != nullptr; }
  // Parameters count from 1.
  SqliteStatement& bind(int index, const std::string& text);
  SqliteStatement& bind(int index, std::int64_t value);
  SqliteStatement& bindBlob(int index, const void* data, int size);
  // True while a row is there.
  bool step();
  // Steps to the end; the final result code.
  int run();

  std::string columnText(int index) const;
  int columnInt(int index) const;
  const void* columnBlob(int index) const;
  int columnBytes(int index) const;

 private:
  sqlite3_stmt* _stmt = nullptr;
};
