/*
 * Sends sweep requests and answers the map questions behind them from static tables and the
 * player's state. The three sweep methods differ only in request tag and in how they pack the
 * code; send() posts it and raises the activity indicator, and onRecv() lowers it again and uses
 * the echoed tag to pick the label for the changes. A result reaches the dialogs only as a notice,
 * so they must observe the notices before a sweep is sent.
 */
#include "modes/maps/SweepModel.h"

#include <json/json.h>

#include "base/AssetNames.h"
#include "base/GameNames.h"
#include "data/ChallengePrototype.h"
#include "data/DBTableBase.h"
#include "data/FormationPrototype.h"
#include "data/MapPrototype.h"
#include "data/NpcPrototype.h"
#include "data/PveAllPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Textures.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"

namespace {

constexpr int kAreaMaps = 10;
constexpr int kIconPoint = 2;

// The event reason of each request tag's changes.
struct SweepKind {
  const char* tag;
  const char* label;
};

// The tags must match those passed to send() by the sweep methods; onRecv() drops an answer whose
// tag has no row here.
const SweepKind kKinds[] = {{"1", "扫荡试炼之地"}, {"2", "扫荡挑战洞窟"}, {"3", "扫荡PVE关卡"}};

const char* labelOf(const std::string& tag) {
  for (const SweepKind& k : kKinds)
    if (tag == k.tag) return k.label;
  return nullptr;
}

template <class Row>
const Row* rowOf(int id) {
  return DBTableBase<Row, int>::findByID(id);
}

}  // namespace

// The request object takes the model's shared pointer, which does not exist yet inside a
// constructor, so a model must come from here to be able to send.
std::shared_ptr<SweepModel> SweepModel::make() {
  auto model = std::make_shared<SweepModel>();
  model->_http = GameHttpObject::create(model);
  return model;
}

void SweepModel::send(const char* tag, int code) {
  GameManager::sharedGameManager()->showActivityIndicator();
  _http->send(servlet::kPVEServlet, tag, "data={\"type\":4,\"regionId\":" + std::to_string(code) + "}");
}

// Area 1 is sent as 1 × 100 + 191 = 291.
void SweepModel::sweepArea(int area) { send("1", area * 100 + 191); }

// The path takes the last decimal digit: map 2191 by Ghost is sent as 21912.
void SweepModel::sweepCaveMap(int map, CavePath path) { send("2", map * 10 + path); }

void SweepModel::sweepPveMap(int map) { send("3", map); }

// The indicator goes down before any early return, so no outcome leaves it showing. An unknown tag
// is only logged; neither notice is posted for it.
void SweepModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  GameManager::sharedGameManager()->hideActivityIndicator();
  const char* label = labelOf(tag);
  if (!label) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "SweepModel: answer of an unknown request %s", tag.c_str());
    return;
  }
  if (code != 0) {
    engine::Notifier::shared().post(notification::kAreaSweepFailed, engine::BoxedString::create(desc));
    return;
  }
  GameEventManager::shared()->checkUserData(reply, label);
  User::Self()->LoadFromJson(reply);
  // Stored before the notice is posted, because observers build the result list from lastReply().
  // A failed sweep leaves the previous reply in place.
  _lastReply = reply;
  engine::Notifier::shared().post(notification::kAreaSwept);
}

bool SweepModel::userCanSeeChallengeMap(int map) {
  const MapPrototype* row = rowOf<MapPrototype>(map);
  return row && User::Self()->hasPassedMap(row->prelv2);
}

std::vector<int> SweepModel::getSweepableMapsForArea(int area) {
  std::vector<int> maps;
  const User* user = User::Self();
  for (int k = 0; k < kAreaMaps; ++k) {
    // Area 1 gives 2091 for k = 0, 2191 for k = 1 and so on up to 2991 for k = 9.
    int map = (area + 1) * 1000 + 91 + 100 * k;
    if (userCanSeeChallengeMap(map) && user->hasAccessToMap(map) && user->hasPassedMap(map) &&
        !user->hasReachedDailyLimit(map))
      maps.push_back(map);
  }
  return maps;
}

std::string SweepModel::getNameForMap(int map) {
  const MapPrototype* row = rowOf<MapPrototype>(map);
  return row ? row->getLocalizedName() : std::string();
}

// Follows map point, formation and skin id through three tables; any gap ends in null, which the
// icon getter passes on as null and the rarity getter as 0.
const NpcPrototype* SweepModel::getNpcForMap(int map) {
  const PveAllPrototype* point = rowOf<PveAllPrototype>(PveAllPrototype::calcId(map, kIconPoint));
  if (!point || point->formation == 0) return nullptr;
  const FormationPrototype* formation = rowOf<FormationPrototype>(point->formation);
  return formation ? rowOf<NpcPrototype>(formation->skinID) : nullptr;
}

engine::Texture* SweepModel::getIconTextureForMap(int map) {
  const NpcPrototype* npc = getNpcForMap(map);
  if (!npc) return nullptr;
  std::string file = asset_names::fileName("Icon_", npc->skinName, ".png", "sweep map icon");
  return file.empty() ? nullptr : engine::Textures::shared().add(file);
}

int SweepModel::getIconRarityForMap(int map) {
  const NpcPrototype* npc = getNpcForMap(map);
  return npc ? npc->rarity : 0;
}

int SweepModel::getEnergyCostForMap(int map) {
  const ChallengePrototype* row = rowOf<ChallengePrototype>(map);
  return row ? row->energy : 0;
}
