/*
 * Lets the player place heroes on battle sites, then requests the fight, plays it and queues the
 * result dialogs. The placement lives in _heroes: own heroes come first, borrowed ones start at
 * position kOwnHeroes, and site is 0 for a hero not placed, else 1 to kSites. Taps and drags
 * change only site and then schedule reload, which redraws the sites and writes each hero's
 * position into its button's tag. The touch handlers and getInSiteCount read those tags. A fight
 * runs through requestBattle, responseBattle, enterBattle and onBattleEnd, which share
 * _battleData.
 */
#include "modes/tower/GAReadyForBattleLayer.h"

#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/DBTableBase.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "data/RobPlayer.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "modes/ModeHint.h"
#include "modes/ModeMessages.h"
#include "modes/tower/GADialogue.h"
#include "modes/tower/GAInviteFriendsLayer.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"

namespace {

constexpr const char* kTag = "GAReadyForBattle";
constexpr int kDragZ = 10;
constexpr int kBackSiteFrom = 4;  // where the back-row professions look first

GameManager* manager() { return GameManager::sharedGameManager(); }

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// Null when the skin id has no row; showHero then keeps the picture already there.
engine::Texture* avatarOf(int skinId, int rarity) {
  const HeroSkinPrototype* skin = DBTableBase<HeroSkinPrototype, int>::findByID(skinId);
  return skin ? skin->getAvatarTexture(static_cast<ERarity::Enum>(rarity)) : nullptr;
}

// Returns a reference, so the fallback is a static empty array that outlives the call. The object
// test comes first because a JSON value of another type must not be indexed by key.
const Json::Value& towerArray(const char* key) {
  static const Json::Value empty(Json::arrayValue);
  const Json::Value& state = GeocentricAdventureScene::_value;
  return state.isObject() && state[key].isArray() ? state[key] : empty;
}

}  // namespace

engine::Scene* GAReadyForBattleLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneGAReadyForBattle);
  // If the layout gives no root, the scene is still returned, only without children.
  if (engine::Node* root = loadCCB(kLayout, "GAReadyForBattleLayer", GAReadyForBattleLayerLoader::loader()))
    scene->addChild(root);
  return scene;
}

GAReadyForBattleLayer* GAReadyForBattleLayer::create() { return engine::makeAutoreleased<GAReadyForBattleLayer>(); }

GAReadyForBattleLayer::GAReadyForBattleLayer() {
  // The layout names count from 0 while sites count from 1, so "_myHeroSet0" is site 1.
  for (int i = 0; i < kOwnHeroes; ++i) _members.add("_heroCell" + std::to_string(i), &_heroCells[i]);
  _members.add("_friendHeroCell", &_friendHeroCell);
  for (int i = 0; i < kSites; ++i) {
    _members.add("_myHeroSet" + std::to_string(i), &_myHeroSets[i]);
    _members.add("_enemyHeroSet" + std::to_string(i), &_enemyHeroSets[i]);
  }
  _members.add("_friendButton", &_friendButton);
  _members.add("_unSiteNode", &_unSiteNode);
  _members.add("_curNumber", &_curNumber);
  _members.add("_maxNumber", &_maxNumber);
}

bool GAReadyForBattleLayer::init() {
  if (!engine::InputLayer::init()) return false;
  // Follows every touch ahead of the site buttons without taking it from them, so a drag can be tracked.
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(false);
  setTouchEnabled(true);
  // The level before any fight; onBattleEnd compares against it to decide on the level-up dialog.
  _knownLevel = User::Self()->level;
  return true;
}

void GAReadyForBattleLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  for (int i = 0; i < kSites; ++i) {
    engine::PushButton* button = _myHeroSets[i] ? _myHeroSets[i]->getButton() : nullptr;
    if (!button) continue;
    // Captured by value, so each handler keeps its own 1-based site after the loop has moved on.
    const int site = i + 1;
    button->addHandler(
        this, [this, site](engine::Node*, unsigned) { onDragInSite(site); }, engine::ButtonEvent::DragInside);
    button->addHandler(
        this, [this, site](engine::Node*, unsigned) { onTouchUpInSite(site); }, engine::ButtonEvent::TouchUpInside);
  }
  // The formation entries supply the hit points and are matched to the own heroes by position, so
  // both lists must be in the same order.
  const Json::Value& formation = towerArray("formation");
  const auto& own = GeocentricAdventureScene::s_gaBattleUserHeroes;
  for (std::size_t i = 0; i < _heroCells.size(); ++i) {
    GAHeroCell* cell = _heroCells[i];
    if (!cell) continue;
    cell->setEnableButton(true);
    // Cell indexes start at 1; positionOfCell subtracts 1 to get back to the place in _heroes.
    cell->setCellIndex(static_cast<int>(i) + 1);
    if (i < own.size()) cell->setCard(own[i].level, own[i].skinId, own[i].rarity);
    // Past the end of the formation a null entry is read, which gives the cell 0 of 0 hit points.
    const Json::Value& entry =
        i < formation.size() ? formation[static_cast<Json::ArrayIndex>(i)] : Json::Value::nullSingleton();
    cell->setBlood(readJsonValue("curHP", entry, 0), readJsonValue("maxHP", entry, 0));
    cell->setClickDelegate([this](GAHeroCell* clicked) { onClickHero(clicked); });
  }
  _heroes.clear();
  for (const GABattleHero& hero : own) _heroes.push_back(hero);
  // Padding or cutting to exactly kOwnHeroes keeps the borrowed heroes starting at that position
  // however many own heroes there are. Without it, checkHasUserCard, checkHasFriendCard and
  // heroCell would mistake one kind for the other.
  _heroes.resize(kOwnHeroes);
  for (const GABattleHero& hero : GeocentricAdventureScene::s_gaBattleFriendHeroes) _heroes.push_back(hero);
  // The copied heroes may carry a site from the shared lists; the screen starts with nobody
  // placed.
  for (GABattleHero& hero : _heroes) hero.site = 0;
  checkFriendButton();
  reload();
}

// Takes the floor, the enemy team and the limit on placed heroes. The ids and the limit are stored
// before teamNo is checked, so a team number out of range leaves only the enemy side undrawn.
void GAReadyForBattleLayer::setInfo(int floorId, int teamNo, int teamId, int allowed) {
  _floorId = floorId;
  _teamId = teamId;
  _allowed = allowed;
  if (_maxNumber) setLabelText(_maxNumber, std::to_string(allowed));
  if (teamNo < 0 || teamNo >= static_cast<int>(GeocentricAdventureScene::s_gaBattleNpcHeroes.size())) return;
  const GeocentricAdventureScene::NpcTeam& team =
      GeocentricAdventureScene::s_gaBattleNpcHeroes[static_cast<std::size_t>(teamNo)];
  for (std::size_t i = 0; i < _enemyHeroSets.size(); ++i) {
    HeroFormationHeroSet* set = _enemyHeroSets[i];
    if (!set) continue;
    // Skin id 0 marks an empty enemy site, which is hidden.
    set->setVisible(team.skinIds[i] != 0);
    if (team.skinIds[i] != 0) showHero(set, team.skinIds[i], team.rarities[i]);
  }
}

void GAReadyForBattleLayer::showHero(HeroFormationHeroSet* set, int skinId, int rarity) {
  if (engine::Texture* texture = avatarOf(skinId, rarity))
    if (set->getHeroImage()) set->getHeroImage()->setTexture(texture);
  if (HeroRarity* frame = set->getHeroRarity()) {
    // A negative order puts the rarity frame behind its siblings, so it does not cover the hero.
    frame->setZ(-1);
    frame->setRatity(static_cast<ERarity::Enum>(rarity));
  }
}

// Used after a change to a hero's site. Until the reload runs, the button tags and getInSiteCount
// still describe the previous placement, while getHeroIdx already sees the new one.
void GAReadyForBattleLayer::scheduleReload() {
  after("reload", 0, [this](float) { reload(); });
}

// Works in two passes: first each site is emptied and its button tagged -1, then the placed heroes
// are drawn. Clearing first is what removes a hero from the site it has left. A hero at position 2
// with site 4 is drawn in _myHeroSets[3], whose button gets tag 2.
void GAReadyForBattleLayer::reload() {
  for (HeroFormationHeroSet* set : _myHeroSets) {
    if (!set) continue;
    showNode(set->getHeroImage(), false);
    showNode(set->getHeroRarity(), false);
    if (set->getButton()) set->getButton()->setTag(-1);
  }
  for (std::size_t p = 0; p < _heroes.size(); ++p) {
    const GABattleHero& hero = _heroes[p];
    if (hero.site < 1 || hero.site > kSites) continue;
    HeroFormationHeroSet* set = _myHeroSets[static_cast<std::size_t>(hero.site - 1)];
    if (!set) continue;
    showHero(set, hero.skinId, hero.rarity);
    showNode(set->getHeroImage(), true);
    showNode(set->getHeroRarity(), true);
    if (set->getButton()) set->getButton()->setTag(static_cast<int>(p));
  }
  // Comes last because getInSiteCount counts the tags set just above.
  if (_curNumber) setLabelText(_curNumber, std::to_string(getInSiteCount()));
}

// A nonzero "curFriend" on the current floor is the index of a hero already borrowed, which is
// shown again. With 0 the borrow button is open and the borrowed cell hidden.
void GAReadyForBattleLayer::checkFriendButton() {
  const Json::Value& floor = GeocentricAdventureScene::floorOf(GeocentricAdventureScene::_currentCheckPoint);
  const int current = readJsonValue("curFriend", floor, 0);
  if (current != 0) {
    setButton(current);
    return;
  }
  if (_friendButton) _friendButton->setEnabled(true);
  showNode(_friendHeroCell, false);
  _stranger = false;
}

// Shows the borrowed hero with this tower index and closes the borrow button. It serves both a
// hero restored by checkFriendButton and a fresh pick from the borrow screen. An index without an
// entry changes nothing. The hero is not placed yet; that takes a tap on the cell.
void GAReadyForBattleLayer::setButton(int index) {
  const Json::Value& entry = GeocentricAdventureScene::getFriendValueByIndex(index);
  if (!entry.isObject() || !_friendHeroCell) return;
  _friendHeroCell->setCard(readJsonValue("cardLevel", entry, 0), readJsonValue("skin_id", entry, 0),
                           readJsonValue("cardRarity", entry, 0));
  _friendHeroCell->setBlood(readJsonValue("curHP", entry, 0), readJsonValue("maxHP", entry, 0));
  if (_friendButton) _friendButton->setEnabled(false);
  _friendHeroCell->setVisible(true);
  // A "friendStatus" of 0, also assumed when the field is absent, makes onBattleEnd offer to
  // follow the owner, whose role id is kept for requestFollow.
  _stranger = readJsonValue("friendStatus", entry, 0) == 0;
  _ownerRoleId = readJsonValue("roleId", entry, 0);
  _friendHeroCell->setClickDelegate([this, index](GAHeroCell* cell) {
    // positionOfCell looks the borrowed hero up by this index, so it must be set before
    // onClickHero runs.
    cell->setCellIndex(index);
    onClickHero(cell);
  });
}

// Turns a cell into a position in _heroes: own cell index 3 gives position 2. A borrowed hero that
// is not in the list gives -1, which onClickHero ignores.
int GAReadyForBattleLayer::positionOfCell(GAHeroCell* cell) const {
  if (cell != _friendHeroCell) return cell->getCellIndex() - 1;
  // The borrowed hero is found by its tower number, wherever the server put it in its list.
  for (std::size_t p = kOwnHeroes; p < _heroes.size(); ++p)
    if (_heroes[p].index == cell->getCellIndex()) return static_cast<int>(p);
  return -1;
}

// The way back from a position to its cell; the borrowed positions share the single
// _friendHeroCell.
GAHeroCell* GAReadyForBattleLayer::heroCell(int position) const {
  if (position < 0) return nullptr;
  return position < kOwnHeroes ? _heroCells[static_cast<std::size_t>(position)] : _friendHeroCell;
}

// Toggles a living hero: a placed one is taken off, another gets a free site. Removal is tested
// before the limit, so a full lineup can still be reduced.
void GAReadyForBattleLayer::onClickHero(GAHeroCell* cell) {
  if (!cell || cell->getIsDead()) return;
  const int position = positionOfCell(cell);
  if (position < 0 || position >= static_cast<int>(_heroes.size())) return;
  GABattleHero& hero = _heroes[static_cast<std::size_t>(position)];
  if (hero.site != 0) {
    hero.site = 0;
    cell->setMask(false);
  } else if (getInSiteCount() >= _allowed) {
    showModeHint(parent(), localizedString("error6"));
    return;
  } else {
    const int site = getEmptySiteByProfessionTag(hero.skinId);
    // With no free site the hero stays unplaced and the mask is not set.
    if (site < 0) return;
    hero.site = site;
    cell->setMask(true);
  }
  scheduleReload();
}

int GAReadyForBattleLayer::getEmptySiteByProfessionTag(int skinId) const {
  // Integer division drops the last two digits of the skin id: 301203 gives 3012, then 12, then
  // 1211 as the prototype id.
  const HeroPrototype* prototype = DBTableBase<HeroPrototype, int>::findByID((skinId / 100 - 3000) * 100 + 11);
  // A missing prototype gives tag 0, so the search starts at site 1.
  const int tag = prototype ? prototype->getPrimaryFessionTag() : 0;
  const bool backRow = tag == 12 || tag == 15 || tag == 16;
  const int site = getEmptySite(backRow ? kBackSiteFrom : 1);
  // When site 4 and those after it are taken, a back-row hero falls back to the first free site
  // from 1.
  return site >= 0 ? site : getEmptySite(1);
}

// Finds the lowest free site not below from, or -1. It asks _heroes rather than the button tags,
// so it also sees changes not redrawn yet.
int GAReadyForBattleLayer::getEmptySite(int from) const {
  for (int site = std::max(from, 1); site <= kSites; ++site)
    if (getHeroIdx(site) < 0) return site;
  return -1;
}

// Pass a site of 1 or more: 0 would match the first hero that is not placed.
int GAReadyForBattleLayer::getHeroIdx(int site) const {
  for (std::size_t p = 0; p < _heroes.size(); ++p)
    if (_heroes[p].site == site) return static_cast<int>(p);
  return -1;
}

// Counts the drawn sites, own and borrowed heroes together; a tag of -1 means empty.
int GAReadyForBattleLayer::getInSiteCount() const {
  int count = 0;
  for (HeroFormationHeroSet* set : _myHeroSets)
    if (set && set->getButton() && set->getButton()->tag() != -1) ++count;
  return count;
}

int GAReadyForBattleLayer::getUserHeroAliveCount() const {
  int count = 0;
  for (GAHeroCell* cell : _heroCells)
    if (cell && !cell->getIsDead()) ++count;
  return count;
}

// Counts the living heroes in the tower state's "friends" list, whether or not one is already
// shown on this screen.
int GAReadyForBattleLayer::getFriendHeroCanUseCount() const {
  int count = 0;
  for (const Json::Value& entry : towerArray("friends"))
    if (readJsonValue("curHP", entry, 0) != 0) ++count;
  return count;
}

bool GAReadyForBattleLayer::checkHasUserCard() const {
  for (std::size_t p = 0; p < _heroes.size() && p < kOwnHeroes; ++p)
    if (_heroes[p].site != 0) return true;
  return false;
}

bool GAReadyForBattleLayer::checkHasFriendCard() const {
  for (std::size_t p = kOwnHeroes; p < _heroes.size(); ++p)
    if (_heroes[p].site != 0) return true;
  return false;
}

// Clears the site and the cell's mask together so that they agree. Redrawing is left to the
// caller, which schedules the reload.
void GAReadyForBattleLayer::takeOut(int position) {
  if (position < 0 || position >= static_cast<int>(_heroes.size())) return;
  _heroes[static_cast<std::size_t>(position)].site = 0;
  if (GAHeroCell* cell = heroCell(position)) cell->setMask(false);
}

void GAReadyForBattleLayer::onDragInSite(int site) {
  // The drag event can repeat while the finger moves; an existing picture keeps it from starting a
  // second one.
  if (_dragNode || site < 1 || site > kSites) return;
  HeroFormationHeroSet* set = _myHeroSets[static_cast<std::size_t>(site - 1)];
  engine::PushButton* button = set ? set->getButton() : nullptr;
  if (!button || button->tag() < 0 || button->tag() >= static_cast<int>(_heroes.size())) return;
  const GABattleHero& hero = _heroes[static_cast<std::size_t>(button->tag())];
  _dragNode = HeroFormationHeroSet::makeDragPicture(this, button, avatarOf(hero.skinId, hero.rarity), kDragZ);
}

bool GAReadyForBattleLayer::onTouchBegan(engine::Touch*) {
  // A new touch ends the suppression left by an earlier drop, so the next tap on a site counts
  // again.
  _dropped = false;
  return true;
}

void GAReadyForBattleLayer::onTouchMoved(engine::Touch* touch) {
  if (_dragNode) _dragNode->setPosition(touchToNodeSpace(touch));
}

void GAReadyForBattleLayer::onTouchEnded(engine::Touch* touch) {
  if (!_dragNode) return;
  // The picture must still exist here: onTouchUpInSite takes _dragNode as the sign of a drag and
  // reads the dragged position from its tag.
  const bool onSite = HeroFormationHeroSet::releaseOnSite(_myHeroSets, touch);
  // A drop outside the sites but on _unSiteNode takes the hero off. The touch is converted to the
  // parent's space because a bounding box is expressed there.
  if (!onSite && _unSiteNode && _unSiteNode->parent() &&
      _unSiteNode->boundingBox().contains(_unSiteNode->parent()->touchToNodeSpace(touch)))
    onTouchUpInTable(_dragNode->tag());
  _dragNode->removeFromParent(true);
  _dragNode = nullptr;
  // The site button the drag began on hears this release too; it is not a tap.
  _dropped = true;
}

void GAReadyForBattleLayer::onTouchUpInTable(int position) {
  takeOut(position);
  scheduleReload();
}

// Handles a release on a site. Without a drag it is a tap that takes the hero there off; with one,
// the dragged hero moves to an empty site or changes places with the hero there.
void GAReadyForBattleLayer::onTouchUpInSite(int site) {
  if (site < 1 || site > kSites) return;
  HeroFormationHeroSet* set = _myHeroSets[static_cast<std::size_t>(site - 1)];
  engine::PushButton* button = set ? set->getButton() : nullptr;
  if (!button) return;
  const int target = button->tag();
  const int count = static_cast<int>(_heroes.size());
  if (!_dragNode) {
    // After a drop the same release can arrive here once the picture is gone; without _dropped it
    // would remove the hero just placed.
    if (_dropped || target < 0) return;
    takeOut(target);
    scheduleReload();
    return;
  }
  const int dragged = _dragNode->tag();
  // Dropping a hero back on its own site changes nothing.
  if (dragged < 0 || dragged >= count || dragged == target) return;
  GABattleHero& moving = _heroes[static_cast<std::size_t>(dragged)];
  if (moving.site == 0) return;
  if (target == -1) {
    moving.site = site;
  } else if (target >= 0 && target < count && _heroes[static_cast<std::size_t>(target)].site != 0) {
    // Swapping the sites keeps one hero per site: a hero from site 1 dropped on site 4 leaves the
    // other hero on site 1.
    std::swap(moving.site, _heroes[static_cast<std::size_t>(target)].site);
  }
  scheduleReload();
}

// Checks the lineup in a fixed order, and the first match decides. An empty lineup or a lone
// borrowed hero is refused with a message; the later cases either ask first or send the request at
// once. With 5 allowed, 4 own heroes alive and 3 placed, 4 - 3 is 1, so the player is asked
// whether to start with fewer.
void GAReadyForBattleLayer::onClickStartBattle(engine::Node*) {
  const int placed = getInSiteCount();
  const int alive = getUserHeroAliveCount();
  const int borrowable = getFriendHeroCanUseCount();
  engine::Log::logf(engine::LogLevel::Debug, kTag, "UserAliveCount:%d", alive);
  engine::Log::logf(engine::LogLevel::Debug, kTag, "FriendCanUseCount:%d", borrowable);
  // The question may be answered after this screen is gone; the weak reference then makes the
  // confirm do nothing.
  engine::WeakRef<GAReadyForBattleLayer> self(this);
  auto send = [self] {
    if (GAReadyForBattleLayer* screen = self.get()) screen->requestBattle();
  };
  // Capturing this is enough here because the lambda runs only within this call; send is the part
  // that outlives it.
  auto askUncall = [this, send] {
    GADialogue* dialog = GADialogue::make("UncallFriend");
    if (!dialog || !parent()) return;
    dialog->setConfirmCallback(CallbackHelper::create(send));
    parent()->addChild(dialog);
    dialog->show();
  };
  auto askFewer = [send] {
    manager()->showMessageBox(localizedString("error58"), CallbackHelper::create(send),
                              static_cast<CallbackHelper*>(nullptr));
  };
  if (placed == 0) {
    manager()->showMessageBox(localizedString("error56"));
  } else if (placed == 1 && !checkHasUserCard()) {
    manager()->showMessageBox(localizedString("error57"));
  } else if (placed >= _allowed) {
    if (borrowable >= 1)
      askUncall();
    else
      requestBattle();
  } else if (alive - placed >= 1) {
    askFewer();
  } else if (!checkHasFriendCard() && borrowable >= 1) {
    askUncall();
  } else {
    requestBattle();
  }
}

// Lists the sites in order, each with its hero's tower index or 0 when empty. A single hero of
// index 7 on site 2 gives 0, 7, then zeros. These are not positions in _heroes.
Json::Value GAReadyForBattleLayer::formation() const {
  Json::Value sites(Json::arrayValue);
  for (int site = 1; site <= kSites; ++site) {
    const int position = getHeroIdx(site);
    sites.append(position < 0 ? 0 : _heroes[static_cast<std::size_t>(position)].index);
  }
  return sites;
}

void GAReadyForBattleLayer::requestBattle() {
  // responseBattle ends this spinner before it looks at the result, so a failed request ends it
  // too.
  manager()->showActivityIndicator(this);
  Json::Value data(Json::objectValue);
  data["floorId"] = _floorId;
  data["teamId"] = _teamId;
  data["formation"] = formation();
  JsonRequest* request = JsonRequest::create();
  request->setType(mode_message::kTowerFight);
  request->setCodec(1);
  request->setData(data);
  request->setResponseCallback(this, &GAReadyForBattleLayer::responseBattle);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void GAReadyForBattleLayer::responseBattle(WebSocketDelegate*, JsonResponse* response) {
  manager()->hideActivityIndicator();
  // A null response is treated as a closed connection, and its message stays empty.
  const int code = response ? response->getErrCode() : WebSocketDelegate::kClosed;
  if (code != 0) {
    manager()->checkResponseCode(code, response ? response->getErrMsg() : std::string(), nullptr);
    return;
  }
  // Kept as a member because the replay and the result dialogs read it after this reply is over.
  _battleData = PvEServerResponse(response->getData());
  // The user is updated before the fight is shown, so onBattleEnd can already compare the new
  // level.
  User::Self()->LoadFromJson(_battleData);
  enterBattle(_battleData, true);
}

// Starts the same script for the first play and for a replay. The static data and the callback are
// set before the scene is pushed, so the battle finds them ready. Without a "fightMsg" the script
// is null and the reason 0.
void GAReadyForBattleLayer::enterBattle(const PvEServerResponse& data, bool replaying) {
  const Json::Value& script = data.isObject() ? data["fightMsg"] : Json::Value::nullSingleton();
  BattleScene::setReason(script.isObject() && script["reason"].isInt() ? script["reason"].asInt() : 0);
  BattleScene::setBattleRuntimeData(script);
  engine::WeakRef<GAReadyForBattleLayer> self(this);
  BattleScene::setCompletedCallBack(CallbackHelper::create([self] {
    if (GAReadyForBattleLayer* screen = self.get()) screen->onBattleEnd(BattleScene::winState());
  }));
  // The skip button shows from the start, on the first play too.
  BattleScene::setReplaying(replaying);
  manager()->pushSceneWithID(kSceneBattle, kTransitionFade);
}

// Names the timeline the tower plays after a fight; states other than 1 and 3 give an empty name,
// and the caller then sets none.
std::string GAReadyForBattleLayer::endTimeline(int winState) {
  if (winState == 1) return "+hp";
  if (winState == 3) return "-hp";
  return std::string();
}

// Closes the battle scene and queues the score, a level-up, the drops and the follow invitation,
// in that order. When the queue is done, its callback closes this screen and hands the tower its
// timeline. Without a parent there is nowhere to show the dialogs, so nothing is queued.
void GAReadyForBattleLayer::onBattleEnd(int winState) {
  manager()->popScene(kTransitionFade);
  engine::Node* host = parent();
  if (!host) return;
  auto* player = new SequentialUIPlayer(host, CallbackHelper::create([winState] {
                                          manager()->popScene(kTransitionFadeBack);
                                          const std::string timeline = endTimeline(winState);
                                          if (!timeline.empty()) GeocentricAdventureScene::setPlayAnimation(timeline);
                                        }));
  engine::WeakRef<GAReadyForBattleLayer> self(this);
  // The replay drops what is still queued and plays the same script again, ending in the same dialogs.
  CallbackHelper* replay = CallbackHelper::create([self, player] {
    SequentialUIPlayer::abort(player);
    if (GAReadyForBattleLayer* screen = self.get()) screen->enterBattle(screen->_battleData, true);
  });
  if (BattleScore* score = BattleScore::make(1, _battleData, -1, replay, RobPlayer(Json::Value()))) player->add(score);
  if (User::Self()->level > _knownLevel) {
    player->add(LevelUpConfirmDialog::create(User::Self()->level, User::Self()->getControl()));
    // Raising the known level keeps a replay, which ends here again, from showing the same
    // level-up twice.
    _knownLevel = User::Self()->level;
  }
  if (_battleData.isObject() && _battleData.isMember("drop")) {
    for (const auto& [item, count] : _battleData.getItemsFromJson(_battleData["drop"], false))
      if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
  }
  // A successful follow clears _stranger, so a later replay no longer invites.
  if (_stranger) {
    if (GADialogue* invite = GADialogue::make("InviteFriend")) {
      invite->setConfirmCallback(CallbackHelper::create([self] {
        if (GAReadyForBattleLayer* screen = self.get()) screen->requestFollow();
      }));
      player->add(invite);
    }
  }
  player->show(0.2f);
}

void GAReadyForBattleLayer::requestFollow() {
  manager()->showActivityIndicator();
  Json::Value data(Json::objectValue);
  data["player_id"] = _ownerRoleId;
  JsonRequest* request = JsonRequest::create();
  request->setType(mode_message::kSocialFollow);
  request->setData(data);
  // The dialog queue may close this screen before the reply: the reply then only ends the spinner.
  engine::WeakRef<GAReadyForBattleLayer> self(this);
  request->setResponseCallback([self](WebSocketDelegate*, JsonResponse* response) {
    manager()->hideActivityIndicator();
    if (GAReadyForBattleLayer* screen = self.get()) screen->onFollowReply(response);
  });
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void GAReadyForBattleLayer::onFollowReply(JsonResponse* response) {
  const int code = response ? response->getErrCode() : WebSocketDelegate::kClosed;
  // On failure _stranger stays set, so the invitation can come again after a replay.
  if (code != 0) {
    manager()->showMessageBox(response ? response->getErrMsg() : std::string());
    return;
  }
  showModeHint(this, localizedString("msg_4"));
  _stranger = false;
}

void GAReadyForBattleLayer::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

// Opens the borrow screen and routes its pick to setButton. The layer is expected as the scene's
// first child; if it is not there, the scene stays open without a delegate.
void GAReadyForBattleLayer::onClickCheckFriends(engine::Node*) {
  engine::Scene* scene = manager()->pushSceneWithID(kSceneGAInviteFriends, kTransitionFadeBack);
  if (!scene || scene->children().empty()) return;
  auto* borrow = dynamic_cast<GAInviteFriendsLayer*>(scene->children().front());
  if (!borrow) return;
  engine::WeakRef<GAReadyForBattleLayer> self(this);
  borrow->setDelegate([self](int index) {
    if (GAReadyForBattleLayer* screen = self.get()) screen->setButton(index);
  });
}

bool GAReadyForBattleLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Only names addressed to this screen are bound; others return false.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler GAReadyForBattleLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "onClickCheckFriends") return [this](engine::Node* sender) { onClickCheckFriends(sender); };
  if (name == "onClickStartBattle") return [this](engine::Node* sender) { onClickStartBattle(sender); };
  // An unknown name gets an empty handler.
  return {};
}
