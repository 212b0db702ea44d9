/*
 * Turns actions on one equipment piece into tagged servlet requests and feeds the replies back
 * into the player's data. A request leaves through send(), and the tag it carries comes back in
 * onRecv(), where it selects the change reason, the notification to post and how a failure is
 * reported. Success runs through merge(), which updates the shared User first and then the model's
 * own copy of the piece, so code that reacts to the notifications reads current values. The level
 * cap, sale price and passive text are computed from that copy and the static tables without any
 * request.
 */
#include "heroes/equipment/EquipModel.h"

#include <cstdio>

#include <json/value.h>

#include "base/GameNames.h"
#include "base/ValueFormat.h"
#include "data/Card.h"
#include "data/DBTableBase.h"
#include "data/EquipLvUpPrototype.h"
#include "data/EquipPassivePrototype.h"
#include "data/EquipPrototype.h"
#include "data/L10NPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Notifier.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"

namespace {

constexpr int kHighestPosition = 6;
constexpr int kScalingPassive = 1;
constexpr const char* kSellTag = "SellServlet";
constexpr const char* kMoveTag = "MoveEquipServlet";

// Gives the reason text that accompanies a reply to the event manager. A move has none, so merge()
// skips the event check for it.
const char* reasonOf(const std::string& tag) {
  if (tag == kSellTag) return "装备出售";
  if (tag == EquipModel::kContImproveTag) return "装备连续强化";
  if (tag == EquipModel::kImproveTag) return "装备强化";
  return nullptr;
}

const char* successOf(const std::string& tag) {
  if (tag == kSellTag) return EquipModel::kEquipSold;
  if (tag == kMoveTag) return EquipModel::kEquipPutOnTookOff;
  if (tag == EquipModel::kContImproveTag) return notification::kEquipContImproved;
  if (tag == EquipModel::kImproveTag) return notification::kEquipImproved;
  return nullptr;
}

// With three 32-bit ints of up to 11 characters each the text reaches at most 67 characters, so
// the 96-byte buffer cannot cut it short.
std::string moveBody(int equip, int card, int position) {
  char body[96];
  std::snprintf(body, sizeof body, "data={\"equipId\":%d,\"cardId\":%d,\"pos\":%d}", equip, card, position);
  return body;
}

}  // namespace

EquipModel::EquipModel(const Equip& piece)
    : _piece(piece), _prototype(DBTableBase<EquipPrototype, int>::findByID(piece.equipId)) {}

EquipModel::~EquipModel() = default;

// Construction takes two steps because the relay needs a shared pointer to the finished model,
// which does not exist inside the constructor. The callback handed to the relay captures no model
// and merges with null, so it can update the player without one.
std::shared_ptr<EquipModel> EquipModel::make(const Equip& piece) {
  std::shared_ptr<EquipModel> model(new EquipModel(piece));
  model->_relay = ModelReplyRelay::make(model, [](int code, const std::string& tag, const Json::Value& reply) {
    if (code == 0) merge(tag, reply, nullptr);
  });
  model->_http = GameHttpObject::create(model->_relay);
  return model;
}

void EquipModel::send(const std::string& servlet, const std::string& tag, const std::string& body) const {
  _relay->sending();
  _http->send(servlet, tag, body);
}

void EquipModel::improve() const {
  send(servlet::kEnhancedEquipmentServlet, kImproveTag, "data={\"equipId\":" + std::to_string(_piece.id) + "}");
}

void EquipModel::contImprove() const {
  send(servlet::kEnhancedEquipmentServlet, kContImproveTag,
       "data={\"type\":2, \"equipId\":" + std::to_string(_piece.id) + "}");
}

void EquipModel::sell() const {
  send(servlet::kSellServlet, kSellTag, "data={\"type\":2,\"id\":" + std::to_string(_piece.id) + "}");
}

void EquipModel::takeOff() const {
  send(servlet::kMoveEquipServlet, kMoveTag, moveBody(_piece.id, _piece.cardId, _piece.equipPos));
}

void EquipModel::putOnForCard(int cardUid, int position) const {
  if (cardUid < 0) return;
  // Looks for the lowest position from 1 to 6 that no worn piece occupies: with 1, 2 and 4 taken
  // it picks 3. With all six taken the position stays -1 and nothing is sent.
  if (position == -1) {
    std::vector<Equip> worn = getEquipsForCard(User::Self()->getCardByUID(cardUid));
    for (int candidate = 1; candidate <= kHighestPosition && position == -1; ++candidate) {
      bool taken = false;
      for (const Equip& e : worn) taken = taken || e.equipPos == candidate;
      if (!taken) position = candidate;
    }
    if (position == -1) return;
  }
  if (position < 1) return;
  send(servlet::kMoveEquipServlet, kMoveTag, moveBody(_piece.id, cardUid, position));
}

bool EquipModel::canImprove() const {
  const RoleExpPrototype* role = DBTableBase<RoleExpPrototype, int>::findByID(User::Self()->level);
  // Without a row for the role level only the world's cap holds.
  int limit = WorldParPrototype::shared().maxequiplv;
  // The lower cap wins and the comparison is strict: with a world cap of 100 and a role cap of 60,
  // a piece at level 59 can improve and one at 60 cannot.
  if (role && role->maxequipaddlv < limit) limit = role->maxequipaddlv;
  return _piece.equipLevel < limit;
}

int EquipModel::sellPrice() const {
  if (!_prototype) return 0;
  int total = 0;
  if (const EquipLvUpPrototype* row = DBTableBase<EquipLvUpPrototype, int>::findByID(_piece.equipLevel)) {
    auto column = row->total.find(_piece.getRarity());
    if (column != row->total.end()) total = column->second;
  }
  const WorldParPrototype& world = WorldParPrototype::shared();
  // The level total adds a percentage to the base sale factor, and the product is cut down to a
  // whole number. With price 100, total 2000, equiplvsale 5 and equipsale 0.5, t is 100, s is
  // 100.5 and the result is 10050. Without a row or rarity column for the level, total stays 0 and
  // the base factor alone applies.
  float t = float(total) * world.equiplvsale;
  t = t / 100;
  float s = world.equipsale + t;
  return int(float(_prototype->price) * s);
}

std::string EquipModel::getPassiveAttributeText() const {
  if (_piece.passiveID <= 0) return {};
  const EquipPassivePrototype* row = DBTableBase<EquipPassivePrototype, int>::findByID(_piece.passiveID);
  if (!row) return {};
  if (row->type != kScalingPassive) return localizedString("equipunactive" + std::to_string(row->id));
  std::string text = localizedString("equipattr_" + row->field);
  // The value grows linearly with the level: level 10, lvpar 2 and basepar 5 give 25. The
  // formatted value goes right after the first '#' of the text, with " +" before it, or at the end
  // when there is no '#'.
  float value = float(_piece.equipLevel) * row->lvpar + row->basepar;
  std::string v = formatEquipAttributeValue(row->field, value);
  auto hash = text.find('#');
  if (hash == std::string::npos) return text + v;
  return text.insert(hash + 1, " +" + v);
}

std::vector<Equip> EquipModel::getEquipsForCard(const Card& card) {
  std::vector<Equip> worn;
  for (const Equip& e : User::Self()->getEquips())
    if (e.cardId == card.id) worn.push_back(e);
  return worn;
}

void EquipModel::updateEquipFromUser() {
  for (const Equip& e : User::Self()->getEquips()) {
    if (e.id != _piece.id) continue;
    _piece = e;
    // The row is looked up again because the refreshed piece may carry another equipId.
    _prototype = DBTableBase<EquipPrototype, int>::findByID(_piece.equipId);
    return;
  }
}

void EquipModel::merge(const std::string& tag, const Json::Value& reply, EquipModel* model) {
  // The event manager gets the reply before the load, while User still holds the old values. The
  // post comes last so that observers find both the player and the model updated.
  if (const char* reason = reasonOf(tag)) GameEventManager::shared()->checkUserData(reply, reason);
  User::Self()->LoadFromJson(reply);
  if (model) model->updateEquipFromUser();
  engine::Notifier::shared().post(notification::kRoleUpdated);
}

void EquipModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  // A failed reply merges nothing. Improve failures travel as a notification carrying the text,
  // which leaves the display to the observing screen.
  if (code != 0) {
    const char* failed = tag == kContImproveTag ? notification::kEquipContImproveFailed
                         : tag == kImproveTag   ? notification::kEquipImproveFailed
                                                : nullptr;
    if (failed) {
      engine::Notifier::shared().post(failed, engine::BoxedString::create(desc));
    } else if (tag == kSellTag || tag == kMoveTag) {
      // The dialogs holding the model wait on the outcome: the player is told why nothing changed.
      GameManager::sharedGameManager()->showMessageBox(desc.empty() ? localizedString("msg_2") : desc);
    }
    return;
  }
  // The model outlives the posts below even if an observer lets its holder go.
  std::shared_ptr<EquipModel> keep = shared_from_this();
  merge(tag, reply, this);
  if (const char* success = successOf(tag)) engine::Notifier::shared().post(success);
}
