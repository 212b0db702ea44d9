/*
 * Fills the game's data tables from JSON files and reports progress. loadAll calls every loader in
 * _loaders; all but loadWorldpar start an asynchronous read whose callback fills a table, runs an
 * optional extra step and calls _onFinishLoad, while loadWorldpar reads its files on the spot.
 * _onFinishLoad counts the loaders done, passes on a percentage and, at the last one, calls the
 * finish delegate. Each loader must therefore report exactly once, whether or not its file could
 * be read. The shared world-parameter object also receives time windows from two other files, and
 * these survive a reload of it.
 */
#include "data/PrototypeLoader.h"

#include <exception>
#include <optional>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "base/AsyncFileLoader.h"
#include "base/JsonFiles.h"
#include "base/StringUtil.h"
#include "data/ActivityPrototype.h"
#include "data/BossBasePrototype.h"
#include "data/BossWarPrototype.h"
#include "data/BuffPrototype.h"
#include "data/CardCategoryPrototype.h"
#include "data/ChallengePrototype.h"
#include "data/ContinueRewardPrototype.h"
#include "data/DBTableBase.h"
#include "data/DailyQuestPrototype.h"
#include "data/DailyQuestRewardPrototype.h"
#include "data/DialogPrototype.h"
#include "data/EquipBookPrototype.h"
#include "data/EquipCombinePrototype.h"
#include "data/EquipLvUpPrototype.h"
#include "data/EquipPassivePrototype.h"
#include "data/EquipPrototype.h"
#include "data/FacebookParamsPrototype.h"
#include "data/FateSystemPrototype.h"
#include "data/FormationPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/GAFormationPrototype.h"
#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/HeroEvoPrototype.h"
#include "data/HeroExpPrototype.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/ItemPrototype.h"
#include "data/L10NPrototype.h"
#include "data/LuckyRollerPrototype.h"
#include "data/MapPrototype.h"
#include "data/NpcPrototype.h"
#include "data/PayPrototype.h"
#include "data/PiecePrototype.h"
#include "data/PveAllPrototype.h"
#include "data/ReadJsonValue.h"
#include "data/RoleExpPrototype.h"
#include "data/Singleton.h"
#include "data/SkillPrototype.h"
#include "data/StarRewardPrototype.h"
#include "data/StorePrototype.h"
#include "data/TableRows.h"
#include "data/VipPrototype.h"
#include "data/VipTaskPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Log.h"
#include "engine/services/Files.h"

// loadAll starts the loaders in this order. Equipment comes before its combinations because
// linkEquipCombines writes into the equipment rows. The array has kFileCount slots: with fewer
// entries than that, the rest would be null member pointers that loadAll would call.
const std::array<PrototypeLoader::Loader, PrototypeLoader::kFileCount> PrototypeLoader::_loaders = {
    &PrototypeLoader::loadLocalization,
    &PrototypeLoader::loadItem,
    &PrototypeLoader::loadEquip,
    &PrototypeLoader::loadEquipCcombine,
    &PrototypeLoader::loadCard,
    &PrototypeLoader::loadPve,
    &PrototypeLoader::loadPveAll,
    &PrototypeLoader::loadFormation,
    &PrototypeLoader::loadNpc,
    &PrototypeLoader::loadDialog,
    &PrototypeLoader::loadFormula,
    &PrototypeLoader::loadFormulaCombine,
    &PrototypeLoader::loadWorldpar,
    &PrototypeLoader::loadCardExp,
    &PrototypeLoader::loadCardEvo,
    &PrototypeLoader::loadSkin,
    &PrototypeLoader::loadSkill,
    &PrototypeLoader::loadPay,
    &PrototypeLoader::loadStore,
    &PrototypeLoader::loadVip,
    &PrototypeLoader::loadRoleExp,
    &PrototypeLoader::loadBuff,
    &PrototypeLoader::loadTask,
    &PrototypeLoader::loadTaskReward,
    &PrototypeLoader::loadChallenge,
    &PrototypeLoader::loadVipTask,
    &PrototypeLoader::loadEquipPassive,
    &PrototypeLoader::loadContinueReward,
    &PrototypeLoader::loadStarReward,
    &PrototypeLoader::loadBossBase,
    &PrototypeLoader::loadBossWar,
    &PrototypeLoader::loadActivity,
    &PrototypeLoader::loadEquipLvUp,
    &PrototypeLoader::loadCardCategory,
    &PrototypeLoader::loadEquipBook,
    &PrototypeLoader::loadFacebookParams,
    &PrototypeLoader::loadFateSystem,
    &PrototypeLoader::loadHeroAuxiliaryPrototype,
    &PrototypeLoader::loadGAFormationPrototype,
    &PrototypeLoader::loadLuckyRollerPrototype,
};

namespace {

using DocumentStep = std::function<void(const rapidjson::Document&)>;

void loadDocument(const std::string& path, DocumentStep step) { loadJsonFileAsync(path.c_str(), std::move(step)); }

// A text that is not JSON as a whole (one broken off part-way, say) gives a null value, not the part read.
void loadJsonCppDocument(const std::string& path, std::function<void(const Json::Value&)> step) {
  AsyncFileLoader::share()->load(path.c_str(), [step = std::move(step)](engine::ByteBuffer* bytes) {
    Json::Value value;
    // Testing bytes first keeps the parser call below from touching a null buffer; an empty file
    // is treated like an absent one.
    const bool present = bytes && bytes->size() > 0;
    if (!present || !readJsonData(reinterpret_cast<const char*>(bytes->data()), bytes->size(), value))
      value = Json::Value();
    // Runs for a failed read as well, so the loader still gets counted.
    step(value);
  });
}

// A failed parse counts as a null document.
bool isNullDocument(const rapidjson::Document& doc) { return doc.HasParseError() || doc.IsNull(); }

void logBadTime(const char* file, const std::string& what) {
  engine::Log::logf(engine::LogLevel::Warn, "data", "%s: %s; the previous window is kept", file, what.c_str());
}

// "h:m:s" as a time of day on 1 January 1999: three ":"-separated decimal numbers within a day.
std::optional<DateTime> energyTime(const Json::Value& roleBase, const char* key) {
  std::string text;
  if (!readJsonText(key, roleBase, text)) {
    logBadTime("role_base.json", std::string("\"") + key + "\" is missing or not a text");
    return std::nullopt;
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Cuts at each colon and leaves the tail for the push after the loop: "21:30:00" gives "21",
  // "30" and "00". A text without a colon still gives one part, so three parts mean exactly two
  // colons.
  for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1) {
    parts.push_back(text.substr(start, colon - start));
  }
  parts.push_back(text.substr(start));
  bool numbers = parts.size() == 3 && is_number(parts[0]) && is_number(parts[1]) && is_number(parts[2]);
  // The -1 of a malformed text falls below every range, so the test below turns down bad form and
  // bad values together; "24:00:00" is refused too.
  int h = numbers ? PrototypeLoader::strtoi(parts[0]) : -1;
  int m = numbers ? PrototypeLoader::strtoi(parts[1]) : -1;
  int s = numbers ? PrototypeLoader::strtoi(parts[2]) : -1;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) {
    logBadTime("role_base.json", std::string("\"") + key + "\" is not a time of day h:m:s");
    return std::nullopt;
  }
  return DateTime(1, 1, 1999, h, m, s);
}

// A date text of the activity row; the date type refuses what it cannot read.
std::optional<DateTime> activityTime(const ActivityPrototype& row, const char* key) {
  auto it = row.times.find(key);
  std::string text = it == row.times.end() ? std::string() : it->second;
  // Catching here keeps the exception out of the load callback, which still has to call
  // _onFinishLoad.
  try {
    return DateTime(text);
  } catch (const std::exception& e) {
    logBadTime("activity 101", std::string("\"") + key + "\" \"" + text + "\" is not a date (" + e.what() + ")");
    return std::nullopt;
  }
}

// Sets both ends of a window, or neither.
template <class Read>
void setWindow(DateTime& begin, DateTime& end, Read read, const char* beginKey, const char* endKey) {
  // Both ends are read before either is tested, so two bad texts give two log lines.
  std::optional<DateTime> b = read(beginKey);
  std::optional<DateTime> e = read(endKey);
  if (!b || !e) return;
  begin = *b;
  end = *e;
}

// The windows come from other files, not from the world-parameter file: a new world-parameter object
// takes them over, so that a window whose text cannot be read keeps its previous value.
void keepLoaderWindows(const WorldParPrototype& from, WorldParPrototype& to) {
  // Each field that role_base.json or the activity row fills has to be listed here, or it falls
  // back to what createByJson gives when the world parameters are reloaded.
  to.energyOpenTime1 = from.energyOpenTime1;
  to.energyCloseTime1 = from.energyCloseTime1;
  to.energyOpenTime2 = from.energyOpenTime2;
  to.energyCloseTime2 = from.energyCloseTime2;
  to.energyOpenTime3 = from.energyOpenTime3;
  to.energyCloseTime3 = from.energyCloseTime3;
  to.energyRegen1 = from.energyRegen1;
  to.energyRegen2 = from.energyRegen2;
  to.energyRegen3 = from.energyRegen3;
  to.refundRechargeBegin = from.refundRechargeBegin;
  to.refundRechargeEnd = from.refundRechargeEnd;
  to.refundReturnBegin = from.refundReturnBegin;
  to.refundReturnEnd = from.refundReturnEnd;
}

}  // namespace

PrototypeLoader* PrototypeLoader::shared() {
  // The load callbacks capture this pointer; as a function-local static the loader lives until the
  // program ends.
  static PrototypeLoader loader;
  return &loader;
}

void PrototypeLoader::loadAll() {
  // Reset before the loop, since loadWorldpar already counts itself while the loop runs.
  _loadedCount = 0;
  for (Loader load : _loaders) (this->*load)();
  _loading = true;
}

void PrototypeLoader::clear() {
  _loadedCount = 0;
  _loading = false;
}

void PrototypeLoader::_onFinishLoad() {
  // Counting depends on the progress delegate: without one the count stays put, _loading is not
  // cleared here and the finish delegate is not called.
  if (!_progressDelegate) return;
  ++_loadedCount;
  // Multiplying first keeps the integer division from giving 0: with 40 files the third one
  // reports 300 / 40 = 7, and 100 appears only with the last.
  _progressDelegate(_loadedCount * 100 / kFileCount);
  if (_loadedCount < kFileCount) return;
  // Cleared before the delegate runs, so the delegate finds the loading over and can start another
  // one without its flag being reset afterwards.
  _loading = false;
  if (_loadFinishedDelegate) _loadFinishedDelegate();
}

int PrototypeLoader::strtoi(const std::string& text) { return decimalValue(text); }

std::string PrototypeLoader::globalPath(const char* name) const {
  return engine::Files::shared().writablePath() + name;
}

std::string PrototypeLoader::zonePath(const char* prefix) const {
  // Zone 3 and the prefix "r_mall_" give "/r_mall_3.json" below the writable path, so _zoneID has
  // to be set before the loaders run.
  return engine::Files::shared().writablePath() + "/" + prefix + std::to_string(_zoneID) + ".json";
}

// Loads a file whose rows form an array. The captures are copies because the callback can run
// after the caller's arguments are gone.
template <class Row>
void PrototypeLoader::loadRows(const std::string& path, bool keepOnNull, std::function<void()> extraStep) {
  loadDocument(path, [this, keepOnNull, extraStep](const rapidjson::Document& doc) {
    // With keepOnNull a document that is null or failed to parse leaves the present rows alone;
    // otherwise it goes to the fill like any other.
    if (!(keepOnNull && isNullDocument(doc))) table_rows::fillFromArray<Row>(doc);
    // Runs after the fill, whose rows it needs, and before the count, because the last count calls
    // the finish delegate, which should find the tables complete.
    if (extraStep) extraStep();
    _onFinishLoad();
  });
}

// The counterpart for files whose rows are members of an object; nested goes through to the fill,
// and pveall.json is the one file that sets it.
template <class Row>
void PrototypeLoader::loadObjectRows(const std::string& path, bool nested) {
  loadDocument(path, [this, nested](const rapidjson::Document& doc) {
    table_rows::fillFromObject<Row>(doc, nested);
    _onFinishLoad();
  });
}

// The same sequence on jsoncpp values. There is no keepOnNull here: a file that cannot be read
// reaches the fill as a null value.
template <class Row>
void PrototypeLoader::loadJsonCppRows(const std::string& path, std::function<void()> extraStep) {
  loadJsonCppDocument(path, [this, extraStep](const Json::Value& rows) {
    table_rows::fillFromArray<Row>(rows);
    if (extraStep) extraStep();
    _onFinishLoad();
  });
}

void PrototypeLoader::loadLocalization() {
  // Through the search path, so that a downloaded file shadows the packaged one.
  loadDocument("localization.json", [this](const rapidjson::Document& doc) {
    // A document that is not an object empties the table, after which getString returns the keys
    // themselves.
    Singleton<L10NPrototype>::getSingleton()->loadFromJson(doc);
    _onFinishLoad();
  });
}

void PrototypeLoader::loadItem() { loadRows<ItemPrototype>(globalPath("item.json")); }

void PrototypeLoader::loadEquip() { loadRows<EquipPrototype>(globalPath("equip.json")); }

void PrototypeLoader::loadEquipCcombine() {
  loadRows<EquipCombinePrototype>(globalPath("equip_combine.json"), false, [this] { linkEquipCombines(); });
}

// The equipment rows were refilled just before, so the links never pile up over loads.
void PrototypeLoader::linkEquipCombines() {
  for (const auto& [id, combine] : DBTableBase<EquipCombinePrototype, int>::getDBTableInstance()) {
    // A combination with target 9 and materials 4 and 5 adds 9 to combineTargets of rows 4 and 5,
    // and 4 then 5 to combineMaterials of row 9. Each side is looked up by itself, so a missing
    // row on one side does not stop the other.
    for (int material : combine.needEquip) {
      if (EquipPrototype* m = DBTableBase<EquipPrototype, int>::findByID(material)) {
        m->combineTargets.insert(combine.target);
      }
      if (EquipPrototype* t = DBTableBase<EquipPrototype, int>::findByID(combine.target)) {
        t->combineMaterials.push_back(material);
      }
    }
  }
}

void PrototypeLoader::loadCard() { loadRows<HeroPrototype>(globalPath("card.json")); }

void PrototypeLoader::loadPve() { loadObjectRows<MapPrototype>(globalPath("pve.json"), false); }

void PrototypeLoader::loadPveAll() { loadObjectRows<PveAllPrototype>(globalPath("pveall.json"), true); }

void PrototypeLoader::loadFormation() { loadRows<FormationPrototype>(globalPath("formation.json")); }

void PrototypeLoader::loadNpc() { loadRows<NpcPrototype>(globalPath("npc.json")); }

void PrototypeLoader::loadDialog() { loadObjectRows<DialogPrototype>(globalPath("dialog.json"), false); }

void PrototypeLoader::loadFormula() { loadRows<PiecePrototype>(globalPath("formula.json")); }

void PrototypeLoader::loadFormulaCombine() { loadRows<FormulaCombinePrototype>(globalPath("formula_combine.json")); }

void PrototypeLoader::loadWorldpar() {
  Json::Value worldPar;
  if (loadJsonFile(zonePath("r_worldpar_"), worldPar)) {
    WorldParPrototype fresh = WorldParPrototype::createByJson(worldPar);
    // Has to come before the assignment below, which overwrites the object the windows are copied
    // from.
    keepLoaderWindows(WorldParPrototype::shared(), fresh);
    WorldParPrototype::shared() = fresh;
  }
  Json::Value roleBase;
  // Independent of the first file: the windows are refreshed even when the world parameters could
  // not be read.
  if (loadJsonFile(globalPath("/role_base.json"), roleBase)) readRoleBase(roleBase);
  // One call for the two files, since kFileCount counts loaders; it is made even when neither
  // could be read.
  _onFinishLoad();
}

void PrototypeLoader::readRoleBase(const Json::Value& roleBase) {
  WorldParPrototype& w = WorldParPrototype::shared();
  auto read = [&roleBase](const char* key) { return energyTime(roleBase, key); };
  setWindow(w.energyOpenTime1, w.energyCloseTime1, read, "opentime1", "closetime1");
  setWindow(w.energyOpenTime2, w.energyCloseTime2, read, "opentime2", "closetime2");
  setWindow(w.energyOpenTime3, w.energyCloseTime3, read, "opentime3", "closetime3");
  // Unlike the windows, a missing value here does not keep the previous one but becomes 0.
  w.energyRegen1 = readJsonValue("energyregen1", roleBase, 0);
  w.energyRegen2 = readJsonValue("energyregen2", roleBase, 0);
  w.energyRegen3 = readJsonValue("energyregen3", roleBase, 0);
}

void PrototypeLoader::loadCardExp() { loadRows<HeroExpPrototype>(globalPath("card_exp.json")); }

void PrototypeLoader::loadCardEvo() { loadRows<HeroEvoPrototype>(globalPath("card_evo.json")); }

void PrototypeLoader::loadSkin() { loadRows<HeroSkinPrototype>(globalPath("skin.json")); }

void PrototypeLoader::loadSkill() { loadRows<SkillPrototype>(globalPath("skill.json")); }

void PrototypeLoader::loadPay() { loadRows<PayPrototype>(globalPath("recharge.json")); }

void PrototypeLoader::loadStore() { loadRows<StorePrototype>(zonePath("r_mall_")); }

void PrototypeLoader::loadVip() { loadRows<VipPrototype>(globalPath("viprole.json")); }

void PrototypeLoader::loadRoleExp() { loadRows<RoleExpPrototype>(globalPath("role_exp.json")); }

void PrototypeLoader::loadBuff() { loadRows<BuffPrototype>(globalPath("buff.json")); }

void PrototypeLoader::loadTask() { loadRows<DailyQuestPrototype>(globalPath("task.json")); }

void PrototypeLoader::loadTaskReward() { loadRows<DailyQuestRewardPrototype>(globalPath("task_reward.json")); }

void PrototypeLoader::loadChallenge() { loadRows<ChallengePrototype>(globalPath("challenge.json")); }

void PrototypeLoader::loadVipTask() { loadRows<VipTaskPrototype>(globalPath("vipTask.json")); }

void PrototypeLoader::loadEquipPassive() { loadRows<EquipPassivePrototype>(globalPath("equipunactive.json")); }

void PrototypeLoader::loadContinueReward() {
  // ContinueRewardPrototype takes the whole document, so the generic row fill is bypassed and the
  // count has to be reported here.
  loadDocument(globalPath("landingaddup.json"), [this](const rapidjson::Document& doc) {
    ContinueRewardPrototype::loadFromJson(doc);
    _onFinishLoad();
  });
}

void PrototypeLoader::loadStarReward() { loadRows<StarRewardPrototype>(globalPath("starreward.json")); }

void PrototypeLoader::loadBossBase() { loadJsonCppRows<BossBasePrototype>(zonePath("r_bossbase_")); }

void PrototypeLoader::loadBossWar() { loadJsonCppRows<BossWarPrototype>(zonePath("r_bosswar_")); }

void PrototypeLoader::loadActivity() {
  // The windows come from a row of the table being filled, so they are read as the extra step,
  // once the rows are in.
  loadJsonCppRows<ActivityPrototype>(zonePath("r_activity_"), [this] { readRefundWindows(); });
}

void PrototypeLoader::readRefundWindows() {
  const ActivityPrototype* refund = DBTableBase<ActivityPrototype, int>::findByID(101);
  // Without row 101 the windows stay as they were.
  if (!refund) return;
  WorldParPrototype& w = WorldParPrototype::shared();
  auto read = [refund](const char* key) { return activityTime(*refund, key); };
  setWindow(w.refundRechargeBegin, w.refundRechargeEnd, read, "activityBeginTime", "activityEndTime");
  setWindow(w.refundReturnBegin, w.refundReturnEnd, read, "rewardBeginTime", "rewardEndTime");
}

void PrototypeLoader::loadEquipLvUp() { loadJsonCppRows<EquipLvUpPrototype>(globalPath("equiplvup.json")); }

// The true passed here and by the loaders below keeps the rows already loaded when the document is
// null or does not parse.
void PrototypeLoader::loadCardCategory() { loadRows<CardCategoryPrototype>(globalPath("handbook.json"), true); }

void PrototypeLoader::loadEquipBook() { loadRows<EquipBookPrototype>(globalPath("equipbook.json"), true); }

void PrototypeLoader::loadFacebookParams() { loadRows<FacebookParamsPrototype>(globalPath("fb_prize.json"), true); }

void PrototypeLoader::loadFateSystem() { loadRows<FateSystemPrototype>(globalPath("fate.json"), true); }

void PrototypeLoader::loadHeroAuxiliaryPrototype() {
  loadRows<HeroAuxiliaryFormationPrototype>(globalPath("assist.json"), true);
}

void PrototypeLoader::loadGAFormationPrototype() {
  loadRows<GAFormationPrototype>(globalPath("towerformation.json"), true);
}

void PrototypeLoader::loadLuckyRollerPrototype() {
  loadRows<LuckyRollerPrototype>(globalPath("servergacha.json"), true);
}
