#include "data/SqliteEntity.h"

SqliteEntity::SqliteEntity() : Sqlite("quenrill.db", true) {
  open();
  _table.reset(new KVTable(this));
  _table->init();
  _imageTable.reset(new KVImageTable(this));
  _imageTable->init();
}

SqliteEntity* SqliteEntity::share() {
  static SqliteEntity instance;
  return &instance;
}

KVTable* SqliteEntity::table() { return share()->_table.get(); }

KVImageTable* SqliteEntity::imageTable() { return share()->_imageTable.get(); }

void SqliteEntity::setPlayerArea(int zoneId, std::int64_t playerId) {
  share()->_playerArea = "player-" + std::to_string(zoneId) + "-" + std::to_string(playerId);
}

const std::string& SqliteEntity::playerArea() { return share()->_playerArea; }
