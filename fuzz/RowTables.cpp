/*
 * Ties each static-data file name to a function that parses a text and fills that file's row
 * table, so arbitrary bytes and fixtures take the same road. Most entries parse with rapidjson or
 * jsoncpp and hand the document to a fill template or to the prototype's own loader; the two world
 * files go through the disk instead. Some item-like rows are then asked for what screens show of
 * them. The tables are static state shared by the process, which is how loadFixtureTables can
 * prepare them for other code.
 */
#include "fuzz/RowTables.h"

#include <type_traits>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "base/JsonFiles.h"
#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/L10NPrototype.h"
#include "data/PrototypeLoader.h"
#include "data/Singleton.h"
#include "data/TableRows.h"
#include "data/ZonePrototype.h"
#include "engine/services/Files.h"
#include "fuzz/FuzzSupport.h"
#include "tests/classes/data/AllRowTypes.h"

namespace fuzzing {
namespace {

// The result of readJsonData is not looked at, so after a failed read the fill functions still
// run, on whatever document it left.
rapidjson::Document rapidDocument(const std::string& text) {
  std::vector<char> bytes(text.begin(), text.end());
  rapidjson::Document doc;
  readJsonData(&bytes, doc);
  return doc;
}

Json::Value jsonCppDocument(const std::string& text) {
  std::vector<char> bytes(text.begin(), text.end());
  Json::Value value;
  // A failed read is replaced by null, so the row readers never see a half-read value.
  if (!readJsonData(&bytes, value)) value = Json::Value();
  return value;
}

// What screens ask of an item-like row: names and picture names, from the values the row read.
template <class Row>
void useRows() {
  // For a row type not derived from GenericItem the body is discarded at compile time, so the row
  // templates can call this for whatever type they get.
  if constexpr (std::is_base_of_v<GenericItem, Row>) {
    for (const auto& [id, row] : DBTableBase<Row, int>::getDBTableInstance()) {
      // The same id is looked up again through the general item lookup, which can end at another
      // object or at null; both results are put to the same questions.
      const GenericItem* item = GenericItem::getGenericItem(id);
      for (const GenericItem* each : {static_cast<const GenericItem*>(&row), item}) {
        if (!each) continue;
        each->getLocalizedName();
        each->getLocalizedDesc();
        each->getIconFileName();
        each->getAvatarFileName(each->getRarity());
        each->isPiece();
      }
    }
  }
}

template <class Row>
void arrayRows(const std::string& text) {
  table_rows::fillFromArray<Row>(rapidDocument(text));
  useRows<Row>();
}

// nested is a template argument and not a parameter, so each instantiation has the plain signature
// that RowTable::read can point to.
template <class Row, bool nested>
void objectRows(const std::string& text) {
  table_rows::fillFromObject<Row>(rapidDocument(text), nested);
  useRows<Row>();
}

template <class Row>
void jsonCppRows(const std::string& text) {
  table_rows::fillFromArray<Row>(jsonCppDocument(text));
}

void localization(const std::string& text) {
  Singleton<L10NPrototype>::getSingleton()->loadFromJson(rapidDocument(text));
}

void continueRewards(const std::string& text) {
  ContinueRewardPrototype::loadFromJson(rapidDocument(text));
  // Asked right after the load, so the query runs on the rows the input left.
  ContinueRewardPrototype::getMaxRewardDay();
}

void zones(const std::string& text) {
  ZonePrototype::loadFromJsonValue(jsonCppDocument(text));
  ZonePrototype::defaultZoneId();
}

// The two files the loader reads at once from the writable folder, through their own reader.
void worldFile(const char* name, const std::string& text) {
  const std::string folder = scratchDir() + "writable/";
  engine::Files::shared().makeDirs(folder);
  // The writable path stays on this subfolder after the call; code that needs another one must set
  // it again.
  engine::Files::shared().setWritablePath(folder);
  // Both files are removed before one is written: the loader reads the pair, and a file left by an
  // earlier input would otherwise be read along with this one.
  engine::Files::shared().remove(folder + "r_worldpar_0.json");
  engine::Files::shared().remove(folder + "role_base.json");
  writeFile(folder + name, text);
  // Zone 0 has to match the 0 in the file name r_worldpar_0.json that worldPar writes.
  PrototypeLoader::shared()->setZoneID(0);
  PrototypeLoader::shared()->loadWorldpar();
}

void worldPar(const std::string& text) { worldFile("r_worldpar_0.json", text); }
void roleBase(const std::string& text) { worldFile("role_base.json", text); }

const RowTable kTables[] = {
    {"localization.json", localization},
    {"item.json", arrayRows<ItemPrototype>},
    {"equip.json", arrayRows<EquipPrototype>},
    {"equip_combine.json", arrayRows<EquipCombinePrototype>},
    {"card.json", arrayRows<HeroPrototype>},
    {"pve.json", objectRows<MapPrototype, false>},
    {"pveall.json", objectRows<PveAllPrototype, true>},
    {"formation.json", arrayRows<FormationPrototype>},
    {"npc.json", arrayRows<NpcPrototype>},
    {"dialog.json", objectRows<DialogPrototype, false>},
    {"formula.json", arrayRows<PiecePrototype>},
    {"formula_combine.json", arrayRows<FormulaCombinePrototype>},
    {"r_worldpar_.json", worldPar},
    {"role_base.json", roleBase},
    {"card_exp.json", arrayRows<HeroExpPrototype>},
    {"card_evo.json", arrayRows<HeroEvoPrototype>},
    {"skin.json", arrayRows<HeroSkinPrototype>},
    {"skill.json", arrayRows<SkillPrototype>},
    {"recharge.json", arrayRows<PayPrototype>},
    {"r_mall_.json", arrayRows<StorePrototype>},
    {"viprole.json", arrayRows<VipPrototype>},
    {"role_exp.json", arrayRows<RoleExpPrototype>},
    {"buff.json", arrayRows<BuffPrototype>},
    {"task.json", arrayRows<DailyQuestPrototype>},
    {"task_reward.json", arrayRows<DailyQuestRewardPrototype>},
    {"challenge.json", arrayRows<ChallengePrototype>},
    {"vipTask.json", arrayRows<VipTaskPrototype>},
    {"equipunactive.json", arrayRows<EquipPassivePrototype>},
    {"landingaddup.json", continueRewards},
    {"starreward.json", arrayRows<StarRewardPrototype>},
    {"r_bossbase_.json", jsonCppRows<BossBasePrototype>},
    {"r_bosswar_.json", jsonCppRows<BossWarPrototype>},
    {"r_activity_.json", jsonCppRows<ActivityPrototype>},
    {"equiplvup.json", jsonCppRows<EquipLvUpPrototype>},
    {"handbook.json", arrayRows<CardCategoryPrototype>},
    {"equipbook.json", arrayRows<EquipBookPrototype>},
    {"fb_prize.json", arrayRows<FacebookParamsPrototype>},
    {"fate.json", arrayRows<FateSystemPrototype>},
    {"assist.json", arrayRows<HeroAuxiliaryFormationPrototype>},
    {"towerformation.json", arrayRows<GAFormationPrototype>},
    {"servergacha.json", arrayRows<LuckyRollerPrototype>},
    {"server_list.json", zones},
};

// The fixture of a table: per-zone files are kept for zone 1.
std::string fixtureName(const std::string& file) {
  // The suffix "_.json" has six characters but only the five of ".json" are cut, so the underscore
  // stays: "r_mall_.json" becomes "r_mall_1.json", while "item.json" is returned as it is. The
  // size test comes first because size() - 6 would wrap around on a shorter name.
  if (file.size() > 6 && file.compare(file.size() - 6, 6, "_.json") == 0)
    return file.substr(0, file.size() - 5) + "1.json";
  return file;
}

}  // namespace

const RowTable* rowTables() { return kTables; }

int rowTableCount() { return static_cast<int>(sizeof kTables / sizeof kTables[0]); }

// The name must be spelled as in the table: "r_mall_.json" is found, "r_mall_1.json" gives null.
const RowTable* rowTable(const std::string& file) {
  for (const RowTable& t : kTables) {
    if (file == t.file) return &t;
  }
  return nullptr;
}

void loadFixtureTables() {
  for (const RowTable& t : kTables) {
    std::string text;
    // A fixture that cannot be read is passed over without a word, and its reader is not called.
    if (readFile(fixturePath("classes/data/" + fixtureName(t.file)), text)) t.read(text);
  }
}

}  // namespace fuzzing
