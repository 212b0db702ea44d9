#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/KVImageTable.h"
#include "data/KVTable.h"
#include "data/Sqlite.h"

// The game's local database "quenrill.db": the key-value table, the image table and the current player
// area. Opened on first use; main thread (the file itself is opened serialized).
class SqliteEntity : public Sqlite {
 public:
  static SqliteEntity* share();
  static KVTable* table();
  static KVImageTable* imageTable();
  // The area becomes "player-<zone>-<player>".
  static void setPlayerArea(int zoneId, std::int64_t playerId);
  // "player" until the first setPlayerArea.
  static const std::string& playerArea();
  // Closes the database: the next use opens it again, in the writable folder of then.
  static void closeShared();

 private:
  SqliteEntity();

  std::unique_ptr<KVTable> _table;
  std::unique_ptr<KVImageTable> _imageTable;
  std::string _playerArea = "player";
};
