/*
 * Runs a skin page for one hero card, from choosing a skin to buying or wearing it. setCard loads
 * the state, and _selectedSkin and _wornSkin then decide what reloadAvatar and reloadTableView
 * draw. A press on the button goes through useClicked to one of two requests, and an accepted
 * reply is loaded into User before the page is redrawn. The layout has to be read before setCard
 * can show anything, because it fills the member pointers and onLayoutLoaded builds the strip.
 */
#include "heroes/growth/HeroSkinScene.h"

#include <cstdio>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/HeroSkinPrototype.h"
#include "data/L10NPrototype.h"
#include "data/SkinBag.h"
#include "data/User.h"
#include "engine/net/HttpResult.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"
#include "heroes/HeroRowList.h"
#include "heroes/ScreenPost.h"
#include "heroes/growth/HeroSkinTableCell.h"
#include "runtime/AnimationUtil.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"

namespace {

const char kBuyReason[] = "购买皮肤";
const char kIconFolder[] = "CCBPublish/Textures/Avatar/Avatar_Icon/Icon_";
const char kCardFolder[] = "CCBPublish/Textures/Avatar/Avatar_card/Card_";
constexpr float kHintSeconds = 1.5f;
constexpr int kPriceTag = 1;
constexpr int kVipTag = 2;

// A picture name made from a table's skin name is used only when it stays one plain file name.
bool plainName(const std::string& name) {
  // Single dots pass the loop below, so a pair has to be refused here: "a.b" is accepted and
  // "a..b" is not.
  if (name.empty() || name.find("..") != std::string::npos) return false;
  // The unsigned type matters, since std::isalnum is undefined for negative char values. A slash
  // fails the test, so the name cannot lead into another folder.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

// Only the table's name is checked, as folder and suffix come from this code. Callers must expect
// null for a refused name.
engine::Texture* skinPicture(const std::string& folder, const std::string& name, const std::string& suffix) {
  if (!plainName(name)) return nullptr;
  return engine::Textures::shared().add(folder + name + suffix);
}

const HeroSkinPrototype* skinRow(int id) { return DBTableBase<HeroSkinPrototype, int>::findByID(id); }

void show(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

}  // namespace

engine::Scene* HeroSkinScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout)) scene->addChild(root);
  return scene;
}

HeroSkinScene* HeroSkinScene::create() { return engine::makeAutoreleased<HeroSkinScene>(); }

// Ties each layout name to the address of its field. bindMember looks names up here while the
// layout is read, so a name that differs from the layout's leaves its field null.
HeroSkinScene::HeroSkinScene() {
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_heroImage", &_heroImage);
  _members.add("_heroRarity", &_heroRarity);
  _members.add("_bgRarity", &_bgRarity);
  _members.add("_heroTitleName", &_heroTitleName);
  _members.add("_heroName", &_heroName);
  _members.add("_useButton", &_useButton);
  _members.add("_useLabel", &_useLabel);
  _members.add("_inUseLabel", &_inUseLabel);
  _members.add("_buySkinLabel", &_buySkinLabel);
  _members.add("_attribute", &_attribute);
  _members.add("_attributeName", &_attributeName);
  _members.add("_attributeValue", &_attributeValue);
  _members.add("_purchaseInfoNode1", &_purchaseInfoNode1);
  _members.add("_purchaseInfoNode2", &_purchaseInfoNode2);
  _members.add("_purchaseInfoNode3", &_purchaseInfoNode3);
}

std::vector<int> HeroSkinScene::skinListFor(int heroType) {
  std::vector<int> list;
  HeroSkinPrototype::getSkinListByCategory(heroType, list);
  return list;
}

// The list and both skin ids are set before the reloads, which read them.
void HeroSkinScene::setCard(const Card& card) {
  _card = card;
  const int type = card.getCardTypeID();
  _wornSkin = SkinBag::Self()->curEquipID(type);
  // With no worn skin the id is computed from the type: type 12 gives 12 * 100 + 300001 = 301201.
  _selectedSkin = _wornSkin > 0 ? _wornSkin : type * 100 + 300001;
  _skinList = skinListFor(type);
  reloadAvatar();
  reloadTableView();
}

// The strip takes the size and position of a placeholder node and is added to that node's parent,
// so the same coordinates hold for both. It has no cells until setCard fills _skinList.
void HeroSkinScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (!_tableViewLayer || !_tableViewLayer->parent()) return;
  _table = engine::CellList::create(this, _tableViewLayer->contentSize());
  _table->setDirection(engine::ScrollDirection::Horizontal);
  _table->setListener(this);
  _table->setPosition(_tableViewLayer->position());
  _tableViewLayer->parent()->addChild(_table.get());
}

void HeroSkinScene::reloadTableView() {
  if (_table) _table->reloadData();
}

// Redraws everything about the chosen skin except the strip. An id without a table row returns at
// once and leaves the previous skin's details on the page.
void HeroSkinScene::reloadAvatar() {
  const HeroSkinPrototype* row = skinRow(_selectedSkin);
  if (!row) return;
  const int type = _card.getCardTypeID();
  if (_heroImage) {
    // The zero is a fixed part of the name, so rarity 3 ends the file name in "03.png".
    if (engine::Texture* art = skinPicture(kCardFolder, row->skinName, "0" + std::to_string(_card.rarity) + ".png"))
      _heroImage->setNormalImage(engine::Sprite::createWithTexture(art));
  }
  if (_heroName) setLabelText(_heroName, _card.getName());
  if (_heroTitleName) setLabelText(_heroTitleName, row->getLocalizedName());
  if (_heroRarity) _heroRarity->setRatity(static_cast<ERarity::Enum>(_card.rarity));
  if (_bgRarity) _bgRarity->setRatity(static_cast<ERarity::Enum>(_card.rarity));

  // All three labels are hidden first, and then one is shown. useClicked later reads the buy
  // label's visibility to decide what a press means.
  show(_useLabel, false);
  show(_inUseLabel, false);
  show(_buySkinLabel, false);
  const bool owned = SkinBag::Self()->hasSkin(type, _selectedSkin);
  bool usable = false;
  if (owned) {
    const bool worn = _selectedSkin == _wornSkin;
    // An owned skin can be pressed only while it is not the worn one.
    usable = !worn;
    show(worn ? _inUseLabel : _useLabel, true);
  } else {
    show(_buySkinLabel, true);
    // A price of 0 can still be bought, while a negative one cannot. With vipBuy 3, a player at
    // VIP level 2 gets a disabled button.
    usable = row->price >= 0 && User::Self()->vipLevel >= row->vipBuy;
  }
  if (_useButton) _useButton->setEnabled(usable);

  const auto bonuses = row->getAttributes();
  show(_attribute, !bonuses.empty());
  // Only the first bonus is shown, and the emptiness test also guards front().
  if (!bonuses.empty()) {
    if (_attributeName) setLabelText(_attributeName, bonuses.front().first);
    if (_attributeValue) setLabelText(_attributeValue, bonuses.front().second);
  }
  fillPurchase(row->price, row->vipBuy);
}

// Shows one of three price panels. A negative price picks the third, which gets no numbers. Price
// 500 with vipBuy 0 picks the second and writes 500, and with vipBuy 3 it picks the first and
// writes both 500 and 3.
void HeroSkinScene::fillPurchase(int price, int vipBuy) {
  show(_purchaseInfoNode1, false);
  show(_purchaseInfoNode2, false);
  show(_purchaseInfoNode3, false);
  if (price < 0) return show(_purchaseInfoNode3, true);
  engine::Node* node = vipBuy < 1 ? _purchaseInfoNode2 : _purchaseInfoNode1;
  if (!node) return;
  node->setVisible(true);
  setLabelText(node->childByTag(kPriceTag), std::to_string(price));
  if (vipBuy >= 1) setLabelText(node->childByTag(kVipTag), std::to_string(vipBuy));
}

// The id changes before the reloads because both of them compare against it.
void HeroSkinScene::selectSkin(int skinId) {
  _selectedSkin = skinId;
  reloadAvatar();
  reloadTableView();
}

void HeroSkinScene::homeClicked(engine::Node*) {
  GameManager::sharedGameManager()->replaceRootSceneWithID(kSceneMainMenu, 3);
}

void HeroSkinScene::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(3); }

void HeroSkinScene::onClickRecharge(engine::Node*) { GameManager::sharedGameManager()->pushSceneWithID(kScenePay, 3); }

// One button serves both actions. A visible buy label means the skin is not owned and leads to the
// gem check and the confirm box; otherwise the request to wear it goes out directly.
void HeroSkinScene::useClicked(engine::Node*) {
  if (_selectedSkin <= 0) return;
  if (_buySkinLabel && _buySkinLabel->isVisible()) {
    const HeroSkinPrototype* row = skinRow(_selectedSkin);
    if (!row) return;
    GameManager* manager = GameManager::sharedGameManager();
    if (!manager->checkGemIsEnough(row->price)) return;
    // The id is copied because the choice may change before the player confirms. The retained
    // pointer keeps the screen alive for as long as the callback exists.
    const int skinId = _selectedSkin;
    engine::Retained<HeroSkinScene> self(this);
    manager->showPayConfirmMessageBox(
        row->price, CallbackHelper::create([self, skinId] { self->requestBuySkin(skinId); }), nullptr);
    return;
  }
  // Wearing is requested by the bag entry's own id and not by the skin id, so the entry has to be
  // looked up first.
  int entry = 0;
  for (const CardSkin& skin : SkinBag::Self()->getSkinList(_card.getCardTypeID())) {
    if (skin.skinId == _selectedSkin) {
      entry = skin.id;
      break;
    }
  }
  requestChangeSkin(entry);
}

// Shared by buying and wearing. The JSON key is "skinId" in both cases, though for wearing the
// number is a bag entry id. The wear flag picks the method that gets the reply.
void HeroSkinScene::request(const char* servlet, const std::string& tag, int skinId, bool wear) {
  // The longest body is 10 characters before the number, 11 for the lowest int and 1 after it, so
  // 23 bytes with the terminator.
  char body[128];
  std::snprintf(body, sizeof body, "{\"skinId\":%d}", skinId);
  ScreenPost::send(this, servlet, body, tag, [this, wear](const engine::HttpResult& response) {
    if (wear)
      onChangeSkinCompleted(response);
    else
      onBuySkinCompleted(response);
  });
  GameManager::sharedGameManager()->showActivityIndicator(this);
}

void HeroSkinScene::requestBuySkin(int skinId) { request(servlet::kBuySkinServlet, "", skinId, false); }

// The servlet name doubles as the tag, which onChangeSkinCompleted compares before it reads the
// reply.
void HeroSkinScene::requestChangeSkin(int entryId) {
  request(servlet::kMoveSkinServlet, servlet::kMoveSkinServlet, entryId, true);
}

void HeroSkinScene::showHint(const char* key) {
  if (HintDialog* hint = HintDialog::make(localizedString(key), kHintSeconds)) {
    addChild(hint);
    hint->show();
  }
}

void HeroSkinScene::onBuySkinCompleted(const engine::HttpResult& response) {
  std::optional<Json::Value> reply = ScreenPost::accepted(response);
  if (!reply) return;
  // Called before LoadFromJson, while User still holds the values from before the purchase.
  GameEventManager::shared()->checkUserData(*reply, kBuyReason);
  User::Self()->LoadFromJson(*reply);
  reloadAvatar();
  reloadTableView();
  showHint("error11");
}

void HeroSkinScene::onChangeSkinCompleted(const engine::HttpResult& response) {
  // A reply without the wear tag changes nothing but still has to take down the activity indicator
  // that request() put up.
  if (!response.call() || response.call()->tag() != servlet::kMoveSkinServlet) {
    GameManager::sharedGameManager()->hideActivityIndicator();
    return;
  }
  std::optional<Json::Value> reply = ScreenPost::accepted(response);
  if (!reply) return;
  User::Self()->LoadFromJson(*reply);
  // Read after LoadFromJson and before the reloads, so the labels and the strip's mark show the
  // new worn skin.
  _wornSkin = SkinBag::Self()->curEquipID(_card.getCardTypeID());
  reloadAvatar();
  reloadTableView();
  engine::Node* effect = loadCCB(kChangeSkinLayout);
  // The hint normally waits for the animation to end. Without the effect layout it is shown at
  // once, so the player still gets an answer.
  if (!effect) return showHint("error27");
  addChild(effect);
  engine::Retained<HeroSkinScene> self(this);
  playCCBAnimation(effect, "Default Timeline", CallbackHelper::create([self] { self->showHint("error27"); }));
}

void HeroSkinScene::onRoleUpdate() {
  reloadAvatar();
  reloadTableView();
}

// The observer captures a plain this, so onExit has to remove it before the screen can go away.
void HeroSkinScene::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier::shared().observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { onRoleUpdate(); });
}

void HeroSkinScene::onExit() {
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

int HeroSkinScene::cellCount(engine::CellList*) { return static_cast<int>(_skinList.size()); }

engine::Size HeroSkinScene::cellSize(engine::CellList*) { return engine::Size{kCellWidth, kCellHeight}; }

// A reused cell still shows its former skin, so the three marks are set on every call, whether
// they turn on or off.
engine::ListCell* HeroSkinScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  auto* content = dynamic_cast<HeroSkinTableCell*>(cell->childByTag(kContentTag));
  if (!content) {
    content = HeroSkinTableCell::make();
    if (!content) return cell;
    cell->addChild(content, 0, kContentTag);
  }
  // Checked after the content is in place, so a bad index still returns a cell and not null.
  if (index < 0 || static_cast<std::size_t>(index) >= _skinList.size()) return cell;
  const int id = _skinList[static_cast<std::size_t>(index)];
  if (const HeroSkinPrototype* row = skinRow(id)) content->setIcon(skinPicture(kIconFolder, row->skinName, ".png"));
  const bool owned = SkinBag::Self()->hasSkin(_card.getCardTypeID(), id);
  content->setSelected(id == _selectedSkin);
  content->setHasSkin(owned);
  content->setInUse(owned && id == _wornSkin);
  return cell;
}

// The index is taken from the cell before selectSkin reloads the strip. After that the cell may
// stand for another skin, so the one now at the index is looked up and highlighted.
void HeroSkinScene::touched(engine::CellList*, engine::ListCell* cell) {
  const int index = cell ? cell->index() : -1;
  if (index < 0 || static_cast<std::size_t>(index) >= _skinList.size()) return;
  selectSkin(_skinList[static_cast<std::size_t>(index)]);
  if (engine::ListCell* now = _table ? _table->cellAtIndex(index) : nullptr) highlighted(nullptr, now);
}

void HeroSkinScene::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* content = cell ? dynamic_cast<HeroSkinTableCell*>(cell->childByTag(kContentTag)) : nullptr)
    content->setHighlighted(true);
}

void HeroSkinScene::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* content = cell ? dynamic_cast<HeroSkinTableCell*>(cell->childByTag(kContentTag)) : nullptr)
    content->setHighlighted(false);
}

// The cast gives the address of the RefCounted base, the form in which target arrives. Names meant
// for another target are refused.
bool HeroSkinScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// An unknown name or another target gets an empty handler.
engine::ActionBinder::TapHandler HeroSkinScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "homeClicked") return [this](engine::Node* sender) { homeClicked(sender); };
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "useClicked") return [this](engine::Node* sender) { useClicked(sender); };
  if (name == "onClickRecharge") return [this](engine::Node* sender) { onClickRecharge(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler HeroSkinScene::bindButton(engine::RefCounted*, const std::string&) { return {}; }
