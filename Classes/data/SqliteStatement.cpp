/*
 * Wraps a prepared statement from binding through stepping to reading columns. Bind calls return
 * the object so they can be chained, and must come before the first step. Columns are read after
 * step has returned true.
 */
#include "data/SqliteStatement.h"

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
  if (db && sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(_stmt);
    _stmt = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_stmt); }

SqliteStatement& SqliteStatement::bind(int index, const std::string& text) {
  // The byte count is passed along, so a text with embedded zero bytes is bound whole.
  if (_stmt) sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
  if (_stmt) sqlite3_bind_int64(_stmt, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const void* data, int size) {
  if (_stmt) sqlite3_bind_blob(_stmt, index, data, size, SQLITE_TRANSIENT);
  return *this;
}

// False means either the end of the rows or an error; run returns the code that tells them apart.
bool SqliteStatement::step() { return _stmt && sqlite3_step(_stmt) == SQLITE_ROW; }

int SqliteStatement::run() {
  if (!_stmt) return SQLITE_MISUSE;
  int rc;
  do {
    // Rows are discarded; success ends in SQLITE_DONE, not SQLITE_OK.
    rc = sqlite3_step(_stmt);
  } while (rc == SQLITE_ROW);
  return rc;
}

std::string SqliteStatement::columnText(int index) const {
  // Fetched before the byte count, since this call may convert the value to UTF-8 and change its
  // length. Column indexes count from 0, unlike parameters.
  const unsigned char* text = sqlite3_column_text(_stmt, index);
  if (!text) return std::string();
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(_stmt, index)));
}

int SqliteStatement::columnInt(int index) const { return sqlite3_column_int(_stmt, index); }

// The pointer belongs to SQLite and holds only until the next step or the end of the statement, so
// copy the data before then.
const void* SqliteStatement::columnBlob(int index) const { return sqlite3_column_blob(_stmt, index); }

int SqliteStatement::columnBytes(int index) const { return sqlite3_column_bytes(_stmt, index); }
