/*
 * Checks that each listed fixture file fills its table and that the keys come back in the order of
 * the file. kTables pairs a loader and a key reader with the expected ids, and a single loop runs
 * them all. The small templates hide the row type behind std::function, so tables of unrelated
 * types fit in one array. A new table file needs one more entry there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

using Ids = std::vector<int>;

// Both functions must be bound to the same row type; otherwise load would fill one table and
// fileOrder would read another.
struct FixtureTable {
  const char* file;
  std::function<void(const std::string&)> load;
  std::function<Ids()> fileOrder;
};

// Copies the key list into a vector, so the comparison with the expected ids does not depend on
// the container getKeyList returns.
template <class Row>
Ids keysOf() {
  return {TableOf<Row>::getKeyList().begin(), TableOf<Row>::getKeyList().end()};
}

// The file is parsed only when load is called, so building the static kTables reads nothing from
// disk.
template <class Row>
FixtureTable rapidArray(const char* file) {
  return {file, [](const std::string& f) { fillTable<Row>(rapidFixture(f)); }, keysOf<Row>};
}

// Same as rapidArray, except that the document comes from jsonCppFixture.
template <class Row>
FixtureTable jsonCppArray(const char* file) {
  return {file, [](const std::string& f) { fillTable<Row>(jsonCppFixture(f)); }, keysOf<Row>};
}

// For files read as an object instead of an array of rows. The lambda captures nested by value
// because it outlives this call; a reference would dangle. Only pveall.json sets the flag.
template <class Row>
FixtureTable rapidObject(const char* file, bool nested = false) {
  return {file, [nested](const std::string& f) { fillTableFromObject<Row>(rapidFixture(f), nested); }, keysOf<Row>};
}

// The ids stand in file order and must not be sorted: pve.json gives 101 before 100, and
// recharge.json gives 1, 5, 3. Adding, removing or moving a row in a fixture file means changing
// its entry here too. ContinueRewardPrototype loads through its own loadFromJson, so its entry is
// written out instead of using a template.
const std::pair<FixtureTable, Ids> kTables[] = {
    {rapidArray<ItemPrototype>("item.json"), {100001, 100002, 200001, 999999, 999998}},
    {rapidArray<EquipPrototype>("equip.json"), {400001, 400002, 400003, 400004}},
    {rapidArray<EquipCombinePrototype>("equip_combine.json"), {2, 1}},
    {rapidArray<HeroPrototype>("card.json"), {500111, 500114, 500211, 500311}},
    {rapidObject<MapPrototype>("pve.json"), {101, 100}},
    {rapidObject<PveAllPrototype>("pveall.json", true), {100001, 100002, 101001}},
    {rapidArray<FormationPrototype>("formation.json"), {1, 2}},
    {rapidArray<NpcPrototype>("npc.json"), {600001, 600002}},
    {rapidObject<DialogPrototype>("dialog.json"), {1, 2}},
    {rapidArray<PiecePrototype>("formula.json"), {300001, 300002, 300003}},
    {rapidArray<FormulaCombinePrototype>("formula_combine.json"), {200001, 200002, 200003}},
    {rapidArray<HeroExpPrototype>("card_exp.json"), {1, 2, 3}},
    {rapidArray<HeroEvoPrototype>("card_evo.json"), {500111}},
    {rapidArray<HeroSkinPrototype>("skin.json"), {800201, 800101, 800102}},
    {rapidArray<SkillPrototype>("skill.json"), {1001, 1002}},
    {rapidArray<PayPrototype>("recharge.json"), {1, 5, 3}},
    {rapidArray<StorePrototype>("r_mall_1.json"), {1, 2}},
    {rapidArray<VipPrototype>("viprole.json"), {0, 1}},
    {rapidArray<RoleExpPrototype>("role_exp.json"), {1, 2}},
    {rapidArray<BuffPrototype>("buff.json"), {1, 2}},
    {rapidArray<DailyQuestPrototype>("task.json"), {1, 2}},
    {rapidArray<DailyQuestRewardPrototype>("task_reward.json"), {1, 2}},
    {rapidArray<ChallengePrototype>("challenge.json"), {100001}},
    {rapidArray<VipTaskPrototype>("vipTask.json"), {1}},
    {rapidArray<EquipPassivePrototype>("equipunactive.json"), {1, 2}},
    {{"landingaddup.json", [](const std::string& f) { ContinueRewardPrototype::loadFromJson(rapidFixture(f)); },
      keysOf<ContinueRewardPrototype>},
     {1, 2, 3}},
    {rapidArray<StarRewardPrototype>("starreward.json"), {1, 2}},
    {jsonCppArray<BossBasePrototype>("r_bossbase_1.json"), {1}},
    {jsonCppArray<BossWarPrototype>("r_bosswar_1.json"), {5, 3, 1}},
    {jsonCppArray<ActivityPrototype>("r_activity_1.json"), {101, 102}},
    {jsonCppArray<EquipLvUpPrototype>("equiplvup.json"), {1, 2}},
    {rapidArray<CardCategoryPrototype>("handbook.json"), {5001, 5002}},
    {rapidArray<EquipBookPrototype>("equipbook.json"), {400001, 400003}},
    {rapidArray<FacebookParamsPrototype>("fb_prize.json"), {1, 2}},
    {rapidArray<FateSystemPrototype>("fate.json"), {500111, 500211, 500311}},
    {rapidArray<HeroAuxiliaryFormationPrototype>("assist.json"), {21, 22}},
    {rapidArray<GAFormationPrototype>("towerformation.json"), {1, 2}},
    {rapidArray<LuckyRollerPrototype>("servergacha.json"), {1, 2}},
};

}  // namespace

TEST(FixtureTables, EveryTableFileFillsItsTableInFileOrder) {
  for (const auto& [table, ids] : kTables) {
    table.load(table.file);
    // EXPECT lets the loop go on after a mismatch, and the file name in the message tells which
    // entry failed.
    EXPECT_EQ(table.fileOrder(), ids) << table.file;
  }
}
