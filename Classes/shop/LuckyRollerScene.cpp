/*
 * Runs the prize wheel from layout to claimed reward. Control goes in a loop: a tap disables
 * buttons and sends a request with a type number, the reply is read according to that remembered
 * type, and an animation or dialog ends by giving the buttons back. A single spin goes through a
 * chain of ever slower timers, while ten spins play one timeline and then mark their cells. Prize
 * ids are 1-based wheel positions as well as prize row ids, so cell id - 1 in _wheel belongs to
 * row id. setInfo() must run before a spin, because it builds _wheel and readPrizes() refuses ids
 * outside it.
 */
#include "shop/LuckyRollerScene.h"

#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/LuckyRollerPrototype.h"
#include "data/StarRewardPrototype.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapItem.h"
#include "modes/ModeRequest.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/AnimationUtil.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/LuckyRollerCell.h"
#include "shop/LuckyRollerDialoguePerson.h"
#include "shop/LuckyRollerDialogueServerFailure.h"
#include "shop/LuckyRollerDialogueServerSuccess.h"
#include "shop/LuckyRollerHelpText.h"
#include "shop/LuckyRollerServerAnimation.h"
#include "shop/RewardDrops.h"
#include "shop/ShopLayout.h"

namespace {

const char kLogTag[] = "game";
constexpr float kHelpWidth = 326;
// Seconds between two changes of the idle lights: quick when the screen opens, slower once a prize
// is on show.
constexpr float kOpeningGlow = 0.5f;
constexpr float kPrizeGlow = 2.0f;
constexpr float kPrizeDelay = 1.5f;
constexpr int kTouchPriority = -129;
constexpr int kRaisedZ = 10;
const char* const kDefault = "Default Timeline";
const char* const kLoop = "Loop Timeline";
const char* const kBlink = "Blink Timeline";
const char* const kGot = "Got Timeline";

GameManager* manager() { return GameManager::sharedGameManager(); }

// A missing key, a non-integer value and data that is no object all give 0. The object test comes
// first because jsoncpp's const operator[] accepts only objects and null.
int intOf(const Json::Value& data, const char* key) {
  const Json::Value& v = data.isObject() ? data[key] : Json::Value::nullSingleton();
  return v.isInt() ? v.asInt() : 0;
}

// Takes a null cell, so callers can pass a failed dynamic_cast straight in. An unknown row id
// shows item 0 with count 0 instead of keeping the cell's former prize.
void showRow(LuckyRollerCell* cell, int rowId) {
  if (!cell) return;
  const LuckyRollerPrototype* row = DBTableBase<LuckyRollerPrototype, int>::findByID(rowId);
  cell->setInfo(row ? row->itemid : 0, row ? row->itemnum : 0);
  cell->setTipDesc(row ? row->itemid : 0);
}

// Appends to two parallel lists, so ids[i] belongs to counts[i]. A null row leaves both as they
// were, and the dialogs then get empty lists.
void splitRewards(const StarRewardPrototype* row, std::vector<int>& ids, std::vector<int>& counts) {
  if (!row) return;
  for (const auto& [id, count] : row->rewards) {
    ids.push_back(id);
    counts.push_back(count);
  }
}

}  // namespace

engine::Scene* LuckyRollerScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneLuckyRoller);
  // If the layout cannot be loaded, the caller still gets a scene, only without content.
  if (engine::Node* root = loadCCB(kLayout, "LuckyRollerScene", LuckyRollerSceneLoader::loader()))
    scene->addChild(root);
  return scene;
}

LuckyRollerScene* LuckyRollerScene::create() { return engine::makeAutoreleased<LuckyRollerScene>(); }

// Registers each pointer's address under a name; bindMember() later fills the pointer when that
// name is bound. Until then it stays null, which is why the methods test their nodes before use.
LuckyRollerScene::LuckyRollerScene() {
  _members.add("_helpLayer", &_helpLayer);
  _members.add("_giftParent", &_giftParent);
  _members.add("_tenBonusLayer", &_tenBonusLayer);
  _members.add("_tensGiftsParent", &_tensGiftsParent, true);
  _members.add("_oneBonusLayer", &_oneBonusLayer);
  _members.add("_oneGift", &_oneGift);
  _members.add("_oneGiftButton", &_oneGiftButton);
  _members.add("_tenGiftButton", &_tenGiftButton);
  _members.add("_goButton", &_goButton);
  _members.add("_closeButton", &_closeButton);
  _members.add("_serverButton", &_serverButton);
  _members.add("_personButton", &_personButton);
  _members.add("_serverGiftFX", &_serverGiftFX);
  _members.add("_personGiftFX", &_personGiftFX);
  _members.add("_myGold", &_myGold);
  _members.add("_myFree", &_myFree);
  _members.add("_tenGiftGold", &_tenGiftGold);
  _members.add("_oneGiftGold", &_oneGiftGold);
  _members.add("_currentNumber", &_currentNumber);
  _members.add("_maxLabel", &_maxLabel);
  _members.add("_progress", &_progress);
  _members.add("_helpScrollViewNode", &_helpScrollViewNode);
}

bool LuckyRollerScene::init() {
  if (!InputLayer::init()) return false;
  setTouchPriority(kTouchPriority);
  // onTouchBegan() claims every touch to follow the finger for tips, so swallowing them here would
  // keep them from the buttons.
  setSwallowsTouches(false);
  setTouchEnabled(true);
  return true;
}

void LuckyRollerScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {}

void LuckyRollerScene::setInfo() {
  _infoSet = true;
  // Looks the holder of the ten prizes up by tag, replacing whatever the binding put into
  // _tensGiftsParent.
  if (_tenBonusLayer) _tensGiftsParent = _tenBonusLayer->childByTag(kTenPrizesTag);
  _wheel.clear();
  if (_giftParent) {
    // Numbering starts at 1 to match the prize rows: the first child shows row 1, gets tag 1 and
    // lands at _wheel[0]. The order of the children is therefore the order of the wheel, and the
    // first child that is no cell ends it.
    int i = 1;
    for (engine::Node* child : _giftParent->children()) {
      auto* cell = dynamic_cast<LuckyRollerCell*>(child);
      if (!cell) break;
      showRow(cell, i);
      cell->setTag(i);
      _wheel.push_back(cell);
      ++i;
    }
  }
  shop_layout::show(_helpLayer, true);
  shop_layout::show(_tenBonusLayer, false);
  shop_layout::show(_oneBonusLayer, false);
  if (_serverGiftFX) _serverGiftFX->stop();
  if (_personGiftFX) _personGiftFX->stop();
  _mode = 1;
  // The disabled one of the two amount buttons marks the chosen mode, so this agrees with _mode =
  // 1.
  enable(_oneGiftButton, false);
  requestLuckyRoller(0);
  every("blink", kOpeningGlow, [this](float) { blink(); });
  const WorldParPrototype& par = WorldParPrototype::shared();
  if (_oneGiftGold) setLabelText(_oneGiftGold, std::to_string(par.servergachaprice));
  // The stored price is per spin within a ten-spin, so the label shows the total: 90 per spin
  // reads 900.
  if (_tenGiftGold) setLabelText(_tenGiftGold, std::to_string(par.servergachapriceby10 * kTenSpins));
  _serverPrize = false;
  if (_helpScrollViewNode)
    if (LuckyRollerHelpText* help = LuckyRollerHelpText::make()) {
      // setString() lays the text out and returns its height, so it has to run before the size can
      // be given to the help layer and the scroll view.
      engine::Size size(kHelpWidth, help->setString());
      help->setContentSize(size);
      if (engine::Node* container = _helpScrollViewNode->container()) {
        // Emptying the container first keeps a second setInfo() from stacking two texts.
        container->removeAllChildren();
        container->addChild(help);
      }
      _helpScrollViewNode->setContentSize(size);
      _helpScrollViewNode->setOffset(_helpScrollViewNode->minOffset(), false);
    }
}

// Types are 0 for the state, 1 for one spin, 2 for ten spins, 3 for the personal prize and 4 for
// the server prize. The reply handler relies on _lastType alone to know what was asked, so a
// second request must not go out before the first is answered.
void LuckyRollerScene::requestLuckyRoller(int type) {
  _lastType = type;
  Json::Value data(Json::objectValue);
  data["type"] = type;
  manager()->showActivityIndicator(this);
  JsonRequest* request = makeModeRequest(kMessage, data);
  request->setResponseCallback(this, &LuckyRollerScene::responseLuckyRoller);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void LuckyRollerScene::enable(engine::TapItem* item, bool on) {
  if (item) item->setEnabled(on);
}

void LuckyRollerScene::enableAll() {
  for (engine::TapItem* item : {_closeButton, _goButton, _serverButton, _personButton})
    if (item && !item->isEnabled()) item->setEnabled(true);
}

// Fails when there are fewer than count ids or one lies outside 1 to the wheel's size; surplus ids
// are ignored. On failure out may already hold the ids before the bad one, so it must not be used
// then.
bool LuckyRollerScene::readPrizes(const Json::Value& data, std::size_t count, std::vector<int>& out) const {
  const Json::Value& prize = data.isObject() ? data["prize"] : Json::Value::nullSingleton();
  if (!prize.isArray() || prize.size() < count) return false;
  for (Json::ArrayIndex i = 0; i < count; ++i) {
    if (!prize[i].isInt() || prize[i].asInt() < 1 || prize[i].asInt() > static_cast<int>(_wheel.size())) return false;
    out.push_back(prize[i].asInt());
  }
  return true;
}

void LuckyRollerScene::responseLuckyRoller(WebSocketDelegate*, JsonResponse* response) {
  // Keeps the scene alive to the end of the handler, even if a call below releases the last other
  // reference to it.
  engine::Retained<LuckyRollerScene> keep(this);
  manager()->hideActivityIndicator();
  // A failed request starts no animation or dialog that would give the buttons back later, so it
  // is done here.
  if (!response || !manager()->checkResponseCode(response->getErrCode(), response->getErrMsg(), nullptr)) {
    enableAll();
    return;
  }
  const Json::Value& data = response->getData();
  // The user is refreshed before the switch because updateUserSelf() reads coins, VIP level and
  // spin counters from it.
  User::Self()->LoadFromJson(data);
  // Every good reply rewrites the level, and one without the field sets it to 0 and so clears the
  // flag. A level of 1 or more means that a server prize is waiting.
  _serverLevel = intOf(data, "serverPrize");
  _serverPrize = _serverLevel >= 1;
  std::vector<int> prizes;
  switch (_lastType) {
    case 0:
      if (const StarRewardPrototype* row = StarRewardPrototype::findSingleStarReward(kPersonRegion))
        _personTarget = row->condition;
      if (_maxLabel) setLabelText(_maxLabel, std::to_string(_personTarget));
      updateUserSelf();
      break;
    case 1:
    case 2:
      // A prize outside the wheel would index past it: the spin is refused as an unreadable reply.
      if (!readPrizes(data, _lastType == 1 ? 1 : kTenSpins, prizes)) {
        engine::Log::logf(engine::LogLevel::Error, kLogTag, "CSQ_ServerGacha %d: prizes missing or off the wheel",
                          _lastType);
        manager()->showMessageBox(localizedString("msg_2"));
        enableAll();
        break;
      }
      if (_lastType == 1) {
        // Prize ids count from 1 and wheel indices from 0, so prize 5 lights index 4.
        circleBlink(prizes.front() - 1);
      } else {
        onTenSpun(data);
      }
      break;
    case 3:
      onPersonReply(data);
      break;
    case 4:
      onServerReply(data);
      break;
    default:
      break;
  }
}

void LuckyRollerScene::onTenSpun(const Json::Value& data) {
  shop_layout::show(_helpLayer, true);
  shop_layout::show(_tenBonusLayer, false);
  shop_layout::show(_oneBonusLayer, false);
  enable(_goButton, false);
  _tenPrizes.clear();
  for (LuckyRollerCell* cell : _wheel) cell->setAnimation(kLoop);
  engine::WeakRef<LuckyRollerScene> self(this);
  // The callback runs when the timeline ends, after this reply may be gone, so it works on its own
  // copy. The weak reference covers a scene closed in the meantime.
  Json::Value copy = data;
  playCCBAnimation(this, "Gocha10 Timeline", CallbackHelper::create([self, copy] {
                     LuckyRollerScene* s = self.get();
                     if (!s) return;
                     // Resets all cells, so it must come before the won ones are marked, or it
                     // would wipe their marks.
                     s->cancelBlink();
                     std::vector<int> prizes;
                     s->readPrizes(copy, kTenSpins, prizes);
                     // The ids passed the range check before the animation began, so id - 1 is a
                     // valid index. An id won twice marks one cell but is listed twice, and so
                     // fills two places in the ten-prize view.
                     for (int id : prizes) {
                       s->_wheel[id - 1]->setAnimation(kGot);
                       s->_tenPrizes.push_back(id);
                     }
                     s->after("showTenGift", kPrizeDelay, [s](float) { s->showTenGift(); });
                   }));
}

// Builds a new callback for the end of a claim. It restores just the two buttons that the claim
// handlers disable, and does nothing if the scene is gone by then.
CallbackHelper* LuckyRollerScene::reenableGoAndClose() {
  engine::WeakRef<LuckyRollerScene> self(this);
  return CallbackHelper::create([self] {
    if (LuckyRollerScene* s = self.get()) {
      s->enable(s->_goButton, true);
      s->enable(s->_closeButton, true);
    }
  });
}

void LuckyRollerScene::showClaimDrops(CallbackHelper* done) {
  // Keeps the callback alive across show(), since it may still have to be run afterwards.
  engine::Retained<CallbackHelper> held(done);
  // A claim without drops gives the buttons back at once.
  if (!reward_drops::show(nullptr, _lastClaim, done)) done->run();
}

void LuckyRollerScene::onPersonReply(const Json::Value& data) {
  if (intOf(data, "prizeStatus") == 1) {
    if (LuckyRollerDialoguePerson* dialog = LuckyRollerDialoguePerson::make()) {
      if (parent()) parent()->addChild(dialog);
      dialog->show();
      const StarRewardPrototype* row = StarRewardPrototype::findSingleStarReward(kPersonRegion);
      // The dialog has room for one reward, so only the first is passed; front() on an empty list
      // would be undefined.
      if (row && !row->rewards.empty()) dialog->setInfo(row->rewards.front().first, row->rewards.front().second);
      dialog->setOnCompleteCallback(reenableGoAndClose());
    } else {
      // Without a dialog nobody would run the callback, and both buttons would stay disabled.
      reenableGoAndClose()->run();
    }
  } else {
    _lastClaim = data;
    showClaimDrops(reenableGoAndClose());
  }
  updateUserSelf();
}

void LuckyRollerScene::onServerReply(const Json::Value& data) {
  std::vector<int> ids;
  std::vector<int> counts;
  if (intOf(data, "prizeStatus") == 1) {
    int next = intOf(data, "nextServerPrize");
    int serverCount = intOf(data, "serverCount");
    // With status 1 the dialog lists the rewards of the next level named by the reply; otherwise
    // they are those of the level that was claimed.
    splitRewards(StarRewardPrototype::findStarReward(kServerRegion, next), ids, counts);
    if (LuckyRollerDialogueServerFailure* dialog = LuckyRollerDialogueServerFailure::make()) {
      if (parent()) parent()->addChild(dialog);
      dialog->show();
      dialog->setInfo(ids, counts, next, serverCount);
      dialog->setOnCompleteCallback(reenableGoAndClose());
    } else {
      reenableGoAndClose()->run();
    }
  } else {
    splitRewards(StarRewardPrototype::findStarReward(kServerRegion, _claimedLevel), ids, counts);
    engine::WeakRef<LuckyRollerScene> self(this);
    Json::Value copy = data;
    // Chains two steps: closing the success dialog starts the drops, and their end enables the
    // buttons. The reply is copied because the dialog can stay open long after this method
    // returns.
    CallbackHelper* drops = CallbackHelper::create([self, copy] {
      if (LuckyRollerScene* s = self.get()) {
        s->_lastClaim = copy;
        s->showClaimDrops(s->reenableGoAndClose());
      }
    });
    if (LuckyRollerDialogueServerSuccess* dialog = LuckyRollerDialogueServerSuccess::make()) {
      if (parent()) parent()->addChild(dialog);
      dialog->setInfo(ids, counts, _claimedLevel);
      dialog->show();
      dialog->setOnCompleteCallback(drops);
    } else {
      drops->run();
    }
  }
  if (_serverGiftFX) _serverGiftFX->stop();
  // Runs after the stop above, so the effect starts again if this reply still reports a server
  // prize.
  updateUserSelf();
}

void LuckyRollerScene::updateUserSelf() {
  const User* user = User::Self();
  if (_myGold) setLabelText(_myGold, std::to_string(user->coin));
  const VipPrototype* vip = DBTableBase<VipPrototype, int>::findByID(user->vipLevel);
  // Free spins left are the VIP level's allowance minus those used; an unknown VIP level counts as
  // an allowance of 0.
  if (_myFree)
    setLabelText(_myFree, std::to_string((vip ? vip->servergachacount : 0) - user->getLimits(kFreeSpinsLimit)));
  int spins = user->getLimits(kSpinsLimit);
  if (_currentNumber) setLabelText(_currentNumber, std::to_string(spins));
  // With a target of 50, 20 spins scale the bar to 0.4, while 60 spins show 50 and a full bar. A
  // target still at 0 goes to the other branch for any count from 0 up, which avoids dividing by
  // it.
  if (spins < _personTarget) {
    if (_progress) _progress->setScaleX(static_cast<float>(spins) / static_cast<float>(_personTarget));
    if (_personGiftFX) _personGiftFX->stop();
  } else {
    if (_currentNumber) setLabelText(_currentNumber, std::to_string(_personTarget));
    if (_progress) _progress->setScaleX(1.0f);
    if (_personGiftFX) _personGiftFX->reset();
  }
  if (!_serverPrize) {
    if (_serverGiftFX) _serverGiftFX->stop();
    return;
  }
  // While a server prize is waiting, each refresh restarts the effect and adds a new flourish
  // beside this layer; the flourish removes itself.
  if (_serverGiftFX) _serverGiftFX->reset();
  if (!parent()) return;
  if (LuckyRollerServerAnimation* animation = LuckyRollerServerAnimation::make()) {
    parent()->addChild(animation);
    animation->setAnimation();
    animation->show();
  }
}

void LuckyRollerScene::blink() {
  // Remainders 5 to 9 light a cell and 0 to 4 leave it dark, so about half the wheel glows at a
  // time.
  for (LuckyRollerCell* cell : _wheel)
    cell->setAnimation(engine::Random::shared().next31() % 10 > 4 ? kLoop : kDefault);
}

void LuckyRollerScene::cancelBlink() {
  cancelTimer("blink");
  for (LuckyRollerCell* cell : _wheel) cell->setAnimation(kDefault);
}

// Takes a 0-based index and picks the start so that the light arrives there after 30 to 39 moves.
// For target 4 and 33 steps, 4 - 33 + 20 is -9, which becomes 11; 33 cells on from 11 is 44, which
// is index 4 on twenty cells. The sum uses kCells while step() wraps at the wheel's real size, so
// the two must agree.
void LuckyRollerScene::circleBlink(int target) {
  shop_layout::show(_helpLayer, true);
  shop_layout::show(_tenBonusLayer, false);
  shop_layout::show(_oneBonusLayer, false);
  enable(_goButton, false);
  _target = target;
  _steps = static_cast<int>(engine::Random::shared().next31() % 10) + 30;
  _remaining = _steps;
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "%d", _steps);
  _current = target - _steps + kCells;
  if (_current < 0) _current += kCells;
  // The last moves are left to the slower timers: _steps - 4 calls bring _remaining down to 4, and
  // one more call hands over.
  _slowDown = 4;
  every(
      "splitBlink", 0, [this](float) { splitBlink(); }, static_cast<unsigned>(_steps - 4));
}

// Lights the current cell, darkens the one behind it and moves on. Afterwards _current is one past
// the lit cell and may equal the wheel's size; the wrap waits for the next call. Before index 0
// comes the last cell.
void LuckyRollerScene::step() {
  if (_wheel.empty()) return;
  int count = static_cast<int>(_wheel.size());
  if (_current >= count) _current = 0;
  _wheel[_current]->setAnimation(kBlink);
  _wheel[_current == 0 ? count - 1 : _current - 1]->setAnimation(kDefault);
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "%d", _current);
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "%d", _remaining);
  ++_current;
  --_remaining;
}

void LuckyRollerScene::splitBlink() {
  if (_remaining == _slowDown) {
    after("circleBlink", 0.07f, [this](float) { circleBlink2(); });
    return;
  }
  step();
}

// First of five slowing steps. They take _remaining from 4 to 0 and then light the target cell,
// with pauses growing from 0.22 to 0.6 seconds.
void LuckyRollerScene::circleBlink2() {
  step();
  after("circleBlink", 0.22f, [this](float) { circleBlink3(); });
}

void LuckyRollerScene::circleBlink3() {
  step();
  after("circleBlink", 0.28f, [this](float) { circleBlink4(); });
}

void LuckyRollerScene::circleBlink4() {
  step();
  after("circleBlink", 0.38f, [this](float) { circleBlink5(); });
}

void LuckyRollerScene::circleBlink5() {
  step();
  after("circleBlink", 0.6f, [this](float) { circleBlink6(); });
}

void LuckyRollerScene::circleBlink6() {
  // Must be read before step(), which lowers _remaining from 0 to -1.
  bool last = _remaining == 0;
  step();
  // After the final step _current is the lit index plus 1, so the won cell is at _current - 1, and
  // the range test guards that access.
  if (last && _current > 0 && _current <= static_cast<int>(_wheel.size())) {
    _wheel[_current - 1]->setAnimation(kGot);
    after("showOneGift", kPrizeDelay, [this](float) { showOneGift(); });
  }
}

void LuckyRollerScene::showOneGift() {
  shop_layout::show(_helpLayer, false);
  shop_layout::show(_tenBonusLayer, false);
  shop_layout::show(_oneBonusLayer, true);
  for (engine::TapItem* item : {_goButton, _closeButton, _serverButton, _personButton}) enable(item, true);
  // _current still stands one past the won cell, which is exactly its 1-based row id: index 4
  // shows row 5.
  showRow(_oneGift, _current);
  every("blink", kPrizeGlow, [this](float) { blink(); });
  updateUserSelf();
}

void LuckyRollerScene::showTenGift() {
  shop_layout::show(_helpLayer, false);
  shop_layout::show(_oneBonusLayer, false);
  shop_layout::show(_tenBonusLayer, true);
  for (engine::TapItem* item : {_goButton, _closeButton, _serverButton, _personButton}) enable(item, true);
  if (_tensGiftsParent) {
    std::size_t i = 0;
    for (engine::Node* child : _tensGiftsParent->children()) {
      if (i >= _tenPrizes.size()) break;
      // The n-th child shows the n-th prize. A child that is no cell is skipped but still uses up
      // its prize.
      showRow(dynamic_cast<LuckyRollerCell*>(child), _tenPrizes[i]);
      ++i;
    }
  }
  every("blink", kPrizeGlow, [this](float) { blink(); });
  updateUserSelf();
}

bool LuckyRollerScene::isNodeContain(engine::Node* node, engine::Touch* touch) {
  if (!node || !touch) return false;
  // The point is converted to the node's own space, so the rectangle starts at 0, 0 wherever the
  // node stands.
  engine::Point p = node->touchToNodeSpace(touch);
  const engine::Size& size = node->contentSize();
  return engine::Rect(0, 0, size.width, size.height).contains(p);
}

void LuckyRollerScene::hideTips() {
  for (LuckyRollerCell* cell : _wheel) shop_layout::show(cell->tip(), false);
}

void LuckyRollerScene::showTipAt(engine::Touch* touch) {
  // Hiding first lets a tip vanish as soon as the finger slides off its cell.
  hideTips();
  for (LuckyRollerCell* cell : _wheel)
    if (isNodeContain(cell, touch)) {
      cell->setZ(kRaisedZ);
      shop_layout::show(cell->tip(), true);
    }
}

bool LuckyRollerScene::onTouchBegan(engine::Touch* touch) {
  showTipAt(touch);
  return true;
}

void LuckyRollerScene::onTouchMoved(engine::Touch* touch) { showTipAt(touch); }

void LuckyRollerScene::onTouchEnded(engine::Touch*) { hideTips(); }

void LuckyRollerScene::onTouchCancelled(engine::Touch*) { hideTips(); }

void LuckyRollerScene::onClickClose(engine::Node*) {
  manager()->replaceSceneWithID(kSceneMainMenu, kTransitionFadeBack);
}

void LuckyRollerScene::onClickOneGift(engine::Node*) {
  if (!_oneGiftButton || !_oneGiftButton->isEnabled()) return;
  // The two amount buttons work as a pair: choosing one disables it and enables the other, so
  // exactly one mode is active.
  _mode = 1;
  enable(_oneGiftButton, false);
  enable(_tenGiftButton, true);
}

void LuckyRollerScene::onClickTenGift(engine::Node*) {
  if (!_tenGiftButton || !_tenGiftButton->isEnabled()) return;
  _mode = 2;
  enable(_oneGiftButton, true);
  enable(_tenGiftButton, false);
}

void LuckyRollerScene::onClickGo(engine::Node*) {
  // Stops the idle timer and darkens the wheel, so random lights do not mix with the running one.
  // showOneGift() or showTenGift() starts the timer again.
  cancelBlink();
  enable(_closeButton, false);
  enable(_serverButton, false);
  enable(_personButton, false);
  requestLuckyRoller(_mode == 2 ? 2 : 1);
}

void LuckyRollerScene::onClickServerGift(engine::Node*) {
  enable(_goButton, false);
  enable(_closeButton, false);
  // The level is saved now because the reply overwrites _serverLevel before onServerReply() looks
  // up the rewards.
  _claimedLevel = _serverLevel < 0 ? 0 : _serverLevel;
  requestLuckyRoller(4);
}

void LuckyRollerScene::onClickPersonGift(engine::Node*) {
  enable(_goButton, false);
  enable(_closeButton, false);
  requestLuckyRoller(3);
}

engine::ActionBinder::TapHandler LuckyRollerScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  using Handler = void (LuckyRollerScene::*)(engine::Node*);
  static const std::pair<const char*, Handler> table[] = {
      {"onClickClose", &LuckyRollerScene::onClickClose},
      {"onClickOneGift", &LuckyRollerScene::onClickOneGift},
      {"onClickTenGift", &LuckyRollerScene::onClickTenGift},
      {"onClickGo", &LuckyRollerScene::onClickGo},
      {"onClickServerGift", &LuckyRollerScene::onClickServerGift},
      {"onClickPersonGift", &LuckyRollerScene::onClickPersonGift},
  };
  // An unknown name yields an empty handler. The handler is copied by an init-capture because a
  // structured binding cannot be captured directly before C++20.
  for (const auto& [selector, handler] : table)
    if (name == selector) return [this, handler = handler](engine::Node* sender) { (this->*handler)(sender); };
  return {};
}

bool LuckyRollerScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Accepts only names meant for this object; for another target it returns false and leaves the
  // members alone.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
