/*
 * Turns one JSON row into a record: the table pairs plain integer keys with members, while the
 * sale limits are walked entry by entry because their keys are data, not fixed names.
 */
#include "data/VipPrototype.h"

#include <string>

#include <rapidjson/document.h>

#include "data/ReadJsonValue.h"

namespace {

const IntKey<VipPrototype> kKeys[] = {
    {"viplevel", &VipPrototype::viplevel},
    {"competition", &VipPrototype::competition},
    {"energybuying", &VipPrototype::energybuying},
    {"pkpointbuying", &VipPrototype::pkpointbuying},
    {"equipdoublelv", &VipPrototype::equipdoublelv},
    {"equiptriplelv", &VipPrototype::equiptriplelv},
    {"fightrate", &VipPrototype::fightrate},
    {"present", &VipPrototype::present},
    {"recharge", &VipPrototype::recharge},
    {"control", &VipPrototype::control},
    {"skiptime", &VipPrototype::skiptime},
    {"towercount", &VipPrototype::towercount},
    {"servergachacount", &VipPrototype::servergachacount},
};

}  // namespace

std::optional<VipPrototype> VipPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("VipPrototype", json)) return std::nullopt;
  VipPrototype p;
  readIntKeys(p, json, kKeys);
  // Without this object the map stays empty and the row is still returned.
  if (const rapidjson::Value* limits = readJsonObject("saleLimit", json)) {
    for (const auto& entry : limits->GetObject()) {
      int count = 0;
      // A count that is not a number sets no limit.
      if (!jsonToInt(entry.value, count)) continue;
      // The key text is the group number, so "3": 10 stores saleLimit[3] = 10; of two keys giving
      // the same number, the later one wins.
      p.saleLimit[decimalValue(std::string(entry.name.GetString(), entry.name.GetStringLength()))] = count;
    }
  }
  return p;
}
