/*
 * Pairs each table file with a closure that reads it, and holds the checks that tests run on the
 * filled tables. A load closure parses its file anew, empties the table of its row type and passes
 * the rows one by one through that type's createByJson, counting as it goes. The tables and the
 * texts are shared by the whole process, so a load replaces what an earlier test left there. The
 * check functions read this shared state, so the loads must have run before them.
 */
#include "tests/classes/data/DataSetTables.h"

#include <ctime>
#include <optional>

#include "data/GenericItem.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/Singleton.h"
#include "data/WorldParPrototype.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/data/TableFixture.h"

namespace data_testing {

namespace {

// The element is counted before its row is looked at, so a rejected row shows as a gap between
// elements and accepted. With three elements, one rejected and two sharing an id, a load ends with
// elements 3, accepted 2 and stored 1.
template <class Row>
void store(const std::optional<Row>& row, TableLoad& load) {
  ++load.elements;
  if (!row) return;
  ++load.accepted;
  TableOf<Row>::addData(row->getId(), *row);
}

// Reads the rows that visitRows hands over into the emptied table of Row.
template <class Row, class VisitRows>
TableLoad loadRows(VisitRows visitRows) {
  TableOf<Row>::clear();
  TableLoad load;
  // The generic lambda lets one body serve rapidjson and JsonCpp rows alike; the element type
  // picks the createByJson overload.
  visitRows([&](const auto& row) { store(Row::createByJson(row), load); });
  load.stored = TableOf<Row>::size();
  return load;
}

// The closure keeps the bare pointer, so file must outlive the returned entry; the string literals
// in dataSetTables do.
template <class Row>
DataSetTable rapidTable(const char* file) {
  return {file,
          [file] {
            rapidjson::Document doc = rapidDataSet(file);
            // doc is captured by reference, which holds because loadRows runs the visitor before
            // it returns.
            return loadRows<Row>([&](const auto& read) { forEachRow(doc, dataSetFile(file).shape, read); });
          },
          TableOf<Row>::size};
}

template <class Row>
DataSetTable jsonCppTable(const char* file) {
  return {file,
          [file] {
            Json::Value rows = jsonCppDataSet(file);
            return loadRows<Row>([&](const auto& read) {
              // A document that is not an array gives no rows; the table has been emptied by then,
              // so all three counts are 0.
              if (!rows.isArray()) return;
              for (const Json::Value& row : rows) read(row);
            });
          },
          TableOf<Row>::size};
}

TableLoad loadContinueRewards() {
  rapidjson::Document doc = rapidDataSet("landingaddup.json");
  ContinueRewardPrototype::loadFromJson(doc);
  TableLoad load;
  // ContinueRewardPrototype takes the whole document at once, so no row passes through store. Both
  // counts are simply the array length, and a row that was not kept can show only in stored.
  load.elements = load.accepted = doc.IsArray() ? doc.Size() : 0;
  load.stored = TableOf<ContinueRewardPrototype>::size();
  return load;
}

}  // namespace

const std::vector<DataSetTable>& dataSetTables() {
  // Built on the first call and then kept, so references to entries stay valid. Nothing is read
  // until an entry's load is called, and loadDataSet fills the tables in this order.
  static const std::vector<DataSetTable> tables = {
      rapidTable<ItemPrototype>("item.json"),
      rapidTable<EquipPrototype>("equip.json"),
      rapidTable<EquipCombinePrototype>("equip_combine.json"),
      rapidTable<HeroPrototype>("card.json"),
      rapidTable<MapPrototype>("pve.json"),
      rapidTable<PveAllPrototype>("pveall.json"),
      rapidTable<FormationPrototype>("formation.json"),
      rapidTable<NpcPrototype>("npc.json"),
      rapidTable<DialogPrototype>("dialog.json"),
      rapidTable<PiecePrototype>("formula.json"),
      rapidTable<FormulaCombinePrototype>("formula_combine.json"),
      rapidTable<HeroExpPrototype>("card_exp.json"),
      rapidTable<HeroEvoPrototype>("card_evo.json"),
      rapidTable<HeroSkinPrototype>("skin.json"),
      rapidTable<SkillPrototype>("skill.json"),
      rapidTable<PayPrototype>("recharge.json"),
      rapidTable<StorePrototype>("r_mall_1.json"),
      rapidTable<VipPrototype>("viprole.json"),
      rapidTable<RoleExpPrototype>("role_exp.json"),
      rapidTable<BuffPrototype>("buff.json"),
      rapidTable<DailyQuestPrototype>("task.json"),
      rapidTable<DailyQuestRewardPrototype>("task_reward.json"),
      rapidTable<ChallengePrototype>("challenge.json"),
      rapidTable<VipTaskPrototype>("vipTask.json"),
      rapidTable<EquipPassivePrototype>("equipunactive.json"),
      {"landingaddup.json", loadContinueRewards, TableOf<ContinueRewardPrototype>::size},
      rapidTable<StarRewardPrototype>("starreward.json"),
      jsonCppTable<BossBasePrototype>("r_bossbase_1.json"),
      jsonCppTable<BossWarPrototype>("r_bosswar_1.json"),
      jsonCppTable<ActivityPrototype>("r_activity_1.json"),
      jsonCppTable<EquipLvUpPrototype>("equiplvup.json"),
      rapidTable<CardCategoryPrototype>("handbook.json"),
      rapidTable<EquipBookPrototype>("equipbook.json"),
      rapidTable<FacebookParamsPrototype>("fb_prize.json"),
      rapidTable<FateSystemPrototype>("fate.json"),
      rapidTable<HeroAuxiliaryFormationPrototype>("assist.json"),
      rapidTable<GAFormationPrototype>("towerformation.json"),
      rapidTable<LuckyRollerPrototype>("servergacha.json"),
  };
  return tables;
}

void loadDataSet() {
  Singleton<L10NPrototype>::getSingleton()->loadFromJson(rapidDataSet("localization.json"));
  WorldParPrototype::shared() = WorldParPrototype::createByJson(jsonCppDataSet("r_worldpar_1.json"));
  // The counts are dropped here; a test that cares about rejected or repeated rows has to call
  // load itself.
  for (const DataSetTable& table : dataSetTables()) table.load();
}

testing::AssertionResult hasText(const std::string& key) {
  if (Singleton<L10NPrototype>::getSingleton()->hasString(key)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no localised text \"" << key << "\"";
}

testing::AssertionResult isGenericItem(int id) {
  if (GenericItem::getGenericItem(id)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no item-like row " << id;
}

// Integer division cuts off the last two digits, so ids 500100 to 500199 all give type 5001. An
// empty hero table gives false.
bool isHeroType(int type) {
  for (const auto& [id, hero] : TableOf<HeroPrototype>::getDBTableInstance()) {
    if (id / 100 == type) return true;
  }
  return false;
}

bool isDateText(const std::string& text) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y-%m-%d-%H:%M:%S", &tm);
  return end && *end == '\0';
}

// strptime returns null on a mismatch and otherwise points past the last character it used, so the
// check for the closing zero rejects trailing text. "12:30:00" passes, "12:30" fails for want of
// seconds and "12:30:00x" fails at the x.
bool isTimeOfDay(const std::string& text) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%H:%M:%S", &tm);
  return end && *end == '\0';
}

// Failures are non-fatal, so a caller can go through all ways of a page in one run. A way other
// than 1, 2 or 3 passes unchecked.
void expectDropWay(const std::string& textPrefix, int way, int value, const std::string& page) {
  if (way == 1) {
    EXPECT_TRUE(hasText(textPrefix + std::to_string(value))) << page;
  } else if (way == 2 || way == 3) {
    EXPECT_TRUE(hasRow<MapPrototype>(value)) << page;
  }
}

}  // namespace data_testing
