/*
 * Builds a task record from one JSON row, the integers through a key table and the icon name on
 * its own, as the table holds only int members.
 */
#include "data/VipTaskPrototype.h"

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

namespace {

// The id is read from "iD", spelled unlike its member.
const IntKey<VipTaskPrototype> kKeys[] = {
    {"iD", &VipTaskPrototype::id},
    {"drop", &VipTaskPrototype::drop},
    {"rewardtype", &VipTaskPrototype::rewardtype},
    {"task", &VipTaskPrototype::task},
    {"tasktype", &VipTaskPrototype::tasktype},
    {"seat", &VipTaskPrototype::seat},
};

}  // namespace

std::optional<VipTaskPrototype> VipTaskPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("VipTaskPrototype", json)) return std::nullopt;
  VipTaskPrototype p;
  readIntKeys(p, json, kKeys);
  p.taskicon = readJsonValue("taskicon", json, std::string());
  return p;
}
