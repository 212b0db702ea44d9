#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

// One SQLite database file in the writable folder.
class Sqlite {
 public:
  // Does not open. fileName is not owned (a literal); fullMutex opens in serialized mode.
  Sqlite(const char* fileName, bool fullMutex);
  virtual ~Sqlite();
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  // Closes any open handle, then opens the file; false (handle null) on failure or without a file name.
  bool open();
  // The SQLite result of closing, 0 when nothing was open.
  int close();
  // Closes the handle, then deletes the file.
  void destroy();
  // Runs every statement of the text in order; the result code of the first that fails, else SQLITE_OK.
  int exec(const std::string& sql);

  // Wall-clock milliseconds since 1970.
  static std::int64_t getSystemMilTime();

  sqlite3* handle() const { return _db; }
  int flags() const { return _flags; }
  std::string path() const;

 private:
  int _flags;
  const char* _fileName;
  sqlite3* _db = nullptr;
};
