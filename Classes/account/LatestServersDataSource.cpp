/*
 * Feeds a cell list with recently used zones: setSources filters and reverses the ids, and cellAt
 * looks each one up again and draws it with the row helpers of ServerListLayer.
 */
#include "account/LatestServersDataSource.h"

#include "account/ServerListLayer.h"
#include "data/ZonePrototype.h"

void LatestServersDataSource::setSources(const Json::Value& ids) {
  _ids = Json::Value(Json::arrayValue);
  if (!ids.isArray()) return;
  ZonePrototype zone;
  // Counts an unsigned index down without wrapping: size 3 visits 2, 1, 0, and size 0 visits
  // nothing.
  for (Json::ArrayIndex i = ids.size(); i-- > 0;) {
    const Json::Value& id = ids[i];
    // Duplicate ids are kept, each as its own row.
    if (id.isInt() && ZonePrototype::findByID(id.asInt(), zone)) _ids.append(id.asInt());
  }
}

int LatestServersDataSource::cellCount(engine::CellList*) { return _ids.isArray() ? static_cast<int>(_ids.size()) : 0; }

engine::Size LatestServersDataSource::cellSize(engine::CellList*) { return ServerListLayer::cellRowSize(); }

engine::ListCell* LatestServersDataSource::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = ServerListLayer::rowCellFor(list);
  const Json::Value& id = _ids[static_cast<Json::ArrayIndex>(index)];
  ZonePrototype zone;
  // A zone dropped from the list since setSources keeps the row as it was.
  if (id.isInt() && ZonePrototype::findByID(id.asInt(), zone) && !cell->children().empty())
    ServerListLayer::updateCell(cell->children().front(), zone);
  return cell;
}
