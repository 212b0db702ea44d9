#include "data/Sqlite.h"

#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/services/Files.h"

Sqlite::Sqlite(const char* fileName, bool fullMutex)
    : _flags(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (fullMutex ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX)),
      _fileName(fileName) {}

Sqlite::~Sqlite() { close(); }

std::string Sqlite::path() const { return engine::Files::shared().writablePath() + (_fileName ? _fileName : ""); }

bool Sqlite::open() {
  if (!_fileName || !*_fileName) return false;
  close();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path().c_str(), &db, _flags, nullptr) != SQLITE_OK) {
    // A handle comes back even on failure and must be released.
    sqlite3_close(db);
    return false;
  }
  _db = db;
  return true;
}

int Sqlite::close() {
  if (!_db) return 0;
  int rc = sqlite3_close(_db);
  _db = nullptr;
  return rc;
}

void Sqlite::destroy() {
  // Deleting an open file would let later writes vanish into the unlinked copy.
  close();
  std::remove(path().c_str());
}

int Sqlite::exec(const std::string& sql) {
  if (!_db) return SQLITE_MISUSE;
  const char* next = sql.c_str();
  while (next && *next) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(_db, next, -1, &stmt, &tail);
    if (rc != SQLITE_OK) return rc;
    next = tail;
    if (!stmt) continue;  // only blanks or a comment were left
    do {
      rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
  }
  return SQLITE_OK;
}

std::int64_t Sqlite::getSystemMilTime() { return engine::Clock::wallMs(); }
