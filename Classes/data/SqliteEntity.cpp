/*
 * Creates the shared database object on first use, opening the file before the two tables are
 * initialised on it. The table and player area accessors go through share, so any of them may
 * trigger the opening.
 */
#include "data/SqliteEntity.h"

SqliteEntity::SqliteEntity() : Sqlite("quenrill.db", true) {
  open();
  _table.reset(new KVTable(this));
  _table->init();
  _imageTable.reset(new KVImageTable(this));
  _imageTable->init();
}

namespace {
std::unique_ptr<SqliteEntity>& opened() {
  static std::unique_ptr<SqliteEntity> instance;
  return instance;
}
}  // namespace

SqliteEntity* SqliteEntity::share() {
  if (!opened()) opened().reset(new SqliteEntity());
  return opened().get();
}

// Destroys the tables before the base class closes the connection. Pointers from share, table or
// imageTable must not be used afterwards, and the player area starts again at its default.
void SqliteEntity::closeShared() { opened().reset(); }

KVTable* SqliteEntity::table() { return share()->_table.get(); }

KVImageTable* SqliteEntity::imageTable() { return share()->_imageTable.get(); }

void SqliteEntity::setPlayerArea(int zoneId, std::int64_t playerId) {
  share()->_playerArea = "player-" + std::to_string(zoneId) + "-" + std::to_string(playerId);
}

const std::string& SqliteEntity::playerArea() { return share()->_playerArea; }
