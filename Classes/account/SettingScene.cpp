/*
 * Builds the settings screen from its layout and fills it with a grid of action buttons beside the
 * music and sound switches. init decides which buttons exist, so the item list is complete when
 * onLayoutLoaded creates the grid. The screen is the grid's source and listener: it supplies the
 * cells, and turns a touch back into an item by the cell's index. A switch tap updates the
 * buttons, then the game manager, and last flushes the settings.
 */
#include "account/SettingScene.h"

#include <json/value.h>

#include "account/ChannelHelper.h"
#include "base/JsonFiles.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/ConvertKeyLayer.h"
#include "shop/SystemNoticeLayer.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

// The web address of the game's pages from the platform's game data; empty without it.
std::string webAddress() {
  tolvask::PlatformData* data = tolvask::PlatformSdk::getData();
  if (!data || !data->gameData) return {};
  return tolvask::JSONObject::readString(data->gameData->f_websit);
}

}  // namespace

engine::Scene* SettingScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // When the layout cannot be read, the caller still gets a scene, but an empty one.
  if (engine::Node* root = loadCCB(kLayout, "SettingScene", SettingSceneLoader::loader())) scene->addChild(root);
  return scene;
}

SettingScene* SettingScene::create() { return engine::makeAutoreleased<SettingScene>(); }

SettingScene::SettingScene() {
  // bindMember writes the layout's nodes into these pointers by name; one that the layout lacks
  // stays null, which is why the code below tests them before use.
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_musicButtonOn", &_musicButtonOn);
  _members.add("_musicButtonOff", &_musicButtonOff);
  _members.add("_soundButtonOn", &_soundButtonOn);
  _members.add("_soundButtonOff", &_soundButtonOff);
}

bool SettingScene::init() {
  if (!InputLayer::init()) return false;
  // The order of the addItem calls is the order of the grid. With user centre, gift codes and
  // logout available on a channel other than the web page one, indexes 0 to 3 hold msg_31, msg_29,
  // msg_34 and msg_35.
  _items.clear();
  ChannelHelper* channel = ChannelHelper::getInstance();
  if (channel->supportUserCenter()) addItem("msg_31", [] { ChannelHelper::getInstance()->enterUserCenter(); });
  const char* flag = channel->channelFlag();
  if (flag && std::string(flag) == kWebPageChannel)
    addItem("msg_33", [] { manager()->showWebView(webAddress() + "/jump18183.html"); });
  // An action runs later than its touch, when this screen may be gone. The weak reference turns
  // such a call into nothing, where a captured this would dangle.
  engine::WeakRef<SettingScene> self(this);
  if (WorldParPrototype::shared().redeemcode)
    addItem("msg_29", [self] {
      if (SettingScene* s = self.get()) s->openGiftCode();
    });
  addItem("msg_34", [self] {
    if (SettingScene* s = self.get()) s->openSystemNotices();
  });
  if (channel->supportLogout()) addItem("msg_35", [] { ChannelHelper::getInstance()->logout(); });
  return true;
}

void SettingScene::addItem(const char* key, std::function<void()> action) {
  // The vector's Retained keeps the autoreleased item alive beyond the current frame.
  _items.emplace_back(SettingItem::create(localizedString(key), CallbackHelper::create(std::move(action))));
}

void SettingScene::openGiftCode() {
  // The gift code layer becomes a sibling of this screen, so without a parent there is nowhere to
  // put it and nothing opens.
  engine::Node* parent = this->parent();
  ConvertKeyLayer* layer = ConvertKeyLayer::createLayer();
  if (!parent || !layer) return;
  parent->addChild(layer);
  layer->show(0);
}

void SettingScene::openSystemNotices() {
  Json::Value notices;
  // The file is read before the scene is pushed, so a missing or unreadable one leaves the player
  // on this screen.
  if (!loadJsonFile(engine::Files::shared().writablePath() + kNoticesFile, notices)) return;
  engine::Scene* scene = manager()->pushSceneWithID(kSceneSystemNotice, kTransitionFade);
  if (!scene || scene->children().empty()) return;
  auto* board = dynamic_cast<SystemNoticeLayer*>(scene->children().front());
  if (!board) return;
  board->setNotices(notices);
  // Closing the board pops the scene pushed above. The callback captures nothing, so it does not
  // depend on this screen still being there.
  board->setOnCompleteCallback(CallbackHelper::create([] { manager()->popScene(kTransitionFadeBack); }));
  board->show(0);
}

void SettingScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The bound layer lends only its size and position. The grid goes under the same parent, so that
  // the copied position means the same place.
  if (_tableViewLayer && _tableViewLayer->parent()) {
    _grid = engine::CellGrid::create(this, _tableViewLayer->contentSize());
    if (_grid) {
      _grid->setDirection(engine::ScrollDirection::Vertical);
      _grid->setFillOrder(engine::FillOrder::TopDown);
      _grid->setPosition(_tableViewLayer->position());
      _grid->setListener(this);
      _grid->setColumns(kColumns);
      _tableViewLayer->parent()->addChild(_grid.get());
      _grid->reloadData();
    }
  }
  // The switches are set here because their buttons are bound while the layout is read; in init
  // the pointers would still be null.
  _turnMusicButton(manager()->isBGMEnable());
  _turnSoundButton(manager()->isSoundEnable());
}

int SettingScene::cellCount(engine::CellList*) { return static_cast<int>(_items.size()); }

engine::Size SettingScene::cellSize(engine::CellList*) { return engine::Size(kCellWidth, kCellHeight); }

engine::ListCell* SettingScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  engine::Node* row = nullptr;
  const SettingItem* item =
      index >= 0 && static_cast<std::size_t>(index) < _items.size() ? _items[index].get() : nullptr;
  if (cell) {
    row = cell->childByTag(kRowTag);
  } else {
    cell = engine::ListCell::create();
    row = loadCCB(kRowLayout);
    if (row) {
      // The tag lets a recycled cell and enabledButton find the row again. Row and button both use
      // tag 1 without a clash, because one is looked up among the cell's children and the other
      // among the row's.
      cell->addChild(row, 0, kRowTag);
      if (auto* button = requireNode<engine::PushButton>(row->childByTag(kRowButtonTag))) {
        button->setEnabled(item && item->action());
        button->setTouchEnabled(false);  // the grid takes the touches of its rows
      }
    }
  }
  if (row && item) setLabelText(row->childByTag(kRowLabelTag), item->title());
  return cell;
}

engine::PushButton* SettingScene::enabledButton(engine::ListCell* cell) {
  engine::Node* row = cell ? cell->childByTag(kRowTag) : nullptr;
  auto* button = row ? dynamic_cast<engine::PushButton*>(row->childByTag(kRowButtonTag)) : nullptr;
  // A disabled button is reported as null, so touching its row gives no highlight.
  return button && button->isEnabled() ? button : nullptr;
}

void SettingScene::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (engine::PushButton* button = enabledButton(cell)) button->setHighlighted(true);
}

void SettingScene::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (engine::PushButton* button = enabledButton(cell)) button->setHighlighted(false);
}

void SettingScene::touched(engine::CellList*, engine::ListCell* cell) {
  // A null cell becomes index -1, which the range test refuses along with indexes past the end.
  int index = cell ? cell->index() : -1;
  if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return;
  // The action is deferred so that a scene change or logout does not happen while the grid is
  // still handling the touch.
  if (CallbackHelper* action = _items[index]->action()) action->scheduleOnce();
}

void SettingScene::_turnMusicButton(bool on) {
  // With music on, the on button is disabled and the off button enabled, so the one that can be
  // tapped is the one that changes the state.
  if (_musicButtonOn) _musicButtonOn->setEnabled(!on);
  if (_musicButtonOff) _musicButtonOff->setEnabled(on);
}

void SettingScene::_turnSoundButton(bool on) {
  if (_soundButtonOn) _soundButtonOn->setEnabled(!on);
  if (_soundButtonOff) _soundButtonOff->setEnabled(on);
}

void SettingScene::keepSwitches() {
  // Stored at once, so a switch made here survives a restart.
  engine::Settings::shared().flush();
}

void SettingScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

void SettingScene::musicOnClicked(engine::Node*, int) {
  _turnMusicButton(true);
  manager()->enableBGM(true);
  // The flush has to come after the manager's change, or the new state could not be part of what
  // it writes.
  keepSwitches();
}

void SettingScene::musicOffClicked(engine::Node*, int) {
  _turnMusicButton(false);
  manager()->enableBGM(false);
  keepSwitches();
}

void SettingScene::soundOnClicked(engine::Node*, int) {
  _turnSoundButton(true);
  manager()->enableSound(true);
  keepSwitches();
}

void SettingScene::soundOffClicked(engine::Node*, int) {
  _turnSoundButton(false);
  manager()->enableSound(false);
  keepSwitches();
}

engine::ActionBinder::TapHandler SettingScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler SettingScene::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  using Handler = void (SettingScene::*)(engine::Node*, int);
  // Pairs the names used in the layout with their handlers; a new switch button needs an entry
  // here, or its name gets an empty handler.
  static const std::pair<const char*, Handler> kHandlers[] = {
      {"musicOnClicked", &SettingScene::musicOnClicked},
      {"musicOffClicked", &SettingScene::musicOffClicked},
      {"soundOnClicked", &SettingScene::soundOnClicked},
      {"soundOffClicked", &SettingScene::soundOffClicked},
  };
  for (const auto& entry : kHandlers) {
    // The member pointer is copied so that the lambda holds it by value.
    Handler handler = entry.second;
    if (name == entry.first)
      return [this, handler](engine::Node* sender, int events) { (this->*handler)(sender, events); };
  }
  return {};
}

bool SettingScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
