/*
 * Loads the login rewards and finds the day count of the last one. Ids come from the row's
 * position, which both loading and the last-row look-up rely on.
 */
#include "data/ContinueRewardPrototype.h"

#include <rapidjson/document.h>

#include "data/DBTableBase.h"
#include "data/ReadJsonValue.h"

namespace {

using Table = DBTableBase<ContinueRewardPrototype, int>;

}  // namespace

ContinueRewardPrototype ContinueRewardPrototype::createByJson(const rapidjson::Value& json) {
  ContinueRewardPrototype p;
  p.addup = readJsonValue("addup", json, 0);
  p.rewardtype = readJsonValue("rewardtype", json, 0);
  p.rewardID = readJsonValue("rewardID", json, 0);
  p.number = readJsonValue("number", json, 0);
  return p;
}

void ContinueRewardPrototype::loadFromJson(const rapidjson::Value& rows) {
  // Emptied before the check, so input that is not an array leaves no old rows behind.
  Table::clear();
  if (!rows.IsArray()) return;
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    ContinueRewardPrototype row = createByJson(rows[i]);
    row.id = static_cast<int>(i) + 1;
    Table::addData(row.id, row);
  }
}

int ContinueRewardPrototype::getMaxRewardDay() {
  // Ids run from 1 without gaps, so the size is the last id: 7 rows give key 7. An empty table
  // looks up 0 and finds nothing.
  const ContinueRewardPrototype* last = Table::findByID(static_cast<int>(Table::size()));
  return last ? last->addup : 0;
}
