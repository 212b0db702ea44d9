#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include <json/forwards.h>
#include <rapidjson/fwd.h>

#include "engine/base/RefCounted.h"

// Loads the forty static-data files in a fixed order: the tables, the localised texts and the world
// parameters. Files are read from the writable folder (the localisation through the search path), all
// but the world parameters on the file loader's worker; their completions run one per frame in request
// order, which the cross-file steps rely on. A missing or broken file still counts, so a load always
// finishes. Counting needs a progress callback. Main thread only.
class PrototypeLoader : public engine::RefCounted {
 public:
  static constexpr int kFileCount = 40;
  using ProgressDelegate = std::function<void(int percent)>;
  using LoadFinishedDelegate = std::function<void()>;

  static PrototypeLoader* shared();

  void setZoneID(int zoneId) { _zoneID = zoneId; }
  void setProgressDelegate(ProgressDelegate delegate) { _progressDelegate = std::move(delegate); }
  void setLoadFinishedDelegate(LoadFinishedDelegate delegate) { _loadFinishedDelegate = std::move(delegate); }

  // Starts all forty loads; the world parameters are read (and counted) before it returns.
  void loadAll();
  bool hasLoaded() const { return _loadedCount >= kFileCount; }
  bool isLoading() const { return _loading; }
  // Forgets the count; tables, callbacks and zone id stay.
  void clear();

  // Each starts the load of one file.
  void loadLocalization();
  void loadItem();
  void loadEquip();
  void loadEquipCcombine();
  void loadCard();
  void loadPve();
  void loadPveAll();
  void loadFormation();
  void loadNpc();
  void loadDialog();
  void loadFormula();
  void loadFormulaCombine();
  // Synchronous: the zone's world parameters, then the energy windows of "role_base.json".
  void loadWorldpar();
  void loadCardExp();
  void loadCardEvo();
  void loadSkin();
  void loadSkill();
  void loadPay();
  void loadStore();
  void loadVip();
  void loadRoleExp();
  void loadBuff();
  void loadTask();
  void loadTaskReward();
  void loadChallenge();
  void loadVipTask();
  void loadEquipPassive();
  void loadContinueReward();
  void loadStarReward();
  void loadBossBase();
  void loadBossWar();
  void loadActivity();
  void loadEquipLvUp();
  void loadCardCategory();
  void loadEquipBook();
  void loadFacebookParams();
  void loadFateSystem();
  void loadHeroAuxiliaryPrototype();
  void loadGAFormationPrototype();
  void loadLuckyRollerPrototype();

  // Reports one file as done.
  void _onFinishLoad();
  // The decimal value of the text's leading digits, as atoi reads it; 0 when there are none.
  static int strtoi(const std::string& text);

 private:
  using Loader = void (PrototypeLoader::*)();
  static const std::array<Loader, kFileCount> _loaders;

  PrototypeLoader() = default;
  // Writable folder + name, and the per-zone form writable folder + "/" + prefix + zone + ".json".
  std::string globalPath(const char* name) const;
  std::string zonePath(const char* prefix) const;
  // Array of rows; with keepOnNull a document that is null leaves the table as it was. extraStep runs
  // after the rows are in.
  template <class Row>
  void loadRows(const std::string& path, bool keepOnNull = false, std::function<void()> extraStep = nullptr);
  // Object of rows, or with nested an object of objects of rows.
  template <class Row>
  void loadObjectRows(const std::string& path, bool nested);
  template <class Row>
  void loadJsonCppRows(const std::string& path, std::function<void()> extraStep = nullptr);
  void linkEquipCombines();
  void readRoleBase(const Json::Value& roleBase);
  void readRefundWindows();

  int _zoneID = 0;
  int _loadedCount = 0;
  bool _loading = false;
  ProgressDelegate _progressDelegate;
  LoadFinishedDelegate _loadFinishedDelegate;
};
