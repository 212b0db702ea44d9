/*
 * Runs the world map: a scrolling map whose entries lead to regions, special maps, caves, bosses
 * and the main menu. scene() loads the layer and build() decides once which entries are shown,
 * gives those a handler, fills the star panels and marks the furthest open region. Taps all go
 * through menuClicked(), which branches on the entry's tag, so layout tags and the class's
 * constants must agree. While the layer is on stage, a frame timer keeps the boss countdown
 * current.
 */
#include "modes/maps/WorldMapScene.h"

#include <ctime>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/BossBasePrototype.h"
#include "data/DBTableBase.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapItem.h"
#include "modes/boss/DungeonMapScene.h"
#include "modes/boss/DungeonModel.h"
#include "modes/maps/ConfirmMap.h"
#include "modes/maps/RegionMapScene.h"
#include "modes/maps/SweepConfirmMap.h"
#include "net/HttpHost.h"
#include "runtime/Countdown.h"
#include "runtime/GameManager.h"
#include "runtime/SVMenu.h"
#include "runtime/SceneIds.h"

namespace {

constexpr int kTransition = 3;
constexpr int kGrassMap = 2190;
constexpr int kTrialGroundMap = 2091;
constexpr int kTutorialZ = 10;
constexpr const char* kFrameKey = "worldMapUpdate";

GameManager* manager() { return GameManager::sharedGameManager(); }

// Covers the numbered regions below kGrass and the two special maps; menuClicked() has to separate
// the special ones again, as they open no region dialog.
bool isRegionEntry(int tag) {
  return (tag >= 1 && tag < WorldMapScene::kGrass) || tag == WorldMapScene::kSpecialMap1 ||
         tag == WorldMapScene::kSpecialMap2;
}

// Adds the dialog to the host and ties a tutorial trigger to its display. The delegate is set
// before show(), and a null host or dialog is ignored, so callers need not check a failed load.
void showDialog(engine::Node* host, DialogLayer* dialog, const char* tutorial, engine::Node* tutorialHost) {
  if (!host || !dialog) return;
  host->addChild(dialog);
  engine::WeakRef<engine::Node> where(tutorialHost);
  const std::string trigger = tutorial;
  dialog->setOnDisplayDelegate([where, trigger](DialogLayer* shown) {
    // The tutorial goes on the given node if it still exists, otherwise on the dialog's parent, 10
    // levels above the dialog: a dialog at z 5 gets its tutorial at 15.
    engine::Node* node = where.get() ? where.get() : shown->parent();
    if (node) manager()->launchTutorialFromUI(trigger, node, shown->z() + kTutorialZ);
  });
  dialog->show();
}

}  // namespace

WorldMapScene* WorldMapScene::create() { return engine::makeAutoreleased<WorldMapScene>(); }

engine::Scene* WorldMapScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneWorldMap);
  auto* layer = dynamic_cast<WorldMapScene*>(loadCCB(kLayout, "WorldMapScene", WorldMapSceneLoader::loader()));
  // A scene is returned even if the layout fails; it is then empty but tagged.
  if (!layer) return scene;
  scene->addChild(layer);
  layer->build();
  return scene;
}

// The first region is open to every player, and the other region entries follow the player's
// access. A tag that is not listed stays hidden.
bool WorldMapScene::isEntryShown(int tag) {
  const User* user = User::Self();
  if (tag == 1) return true;
  if (isRegionEntry(tag)) return user->hasAccessToRegion(tag);
  switch (tag) {
    case kGrass:
      return user->hasAccessToGrassMap();
    case kTrialGround:
      return user->hasAccessToMap(kTrialGroundMap);
    case kBoss:
      return DungeonModel::isDungeonGrandOpened();
    case kCaves:
      return user->hasAccessToCaveMap();
    case kHome:
      return true;
    default:
      return false;
  }
}

// The paths start at the scroll area's container, not at this layer; without a scroll area the
// result is null.
engine::Node* WorldMapScene::mapChild(std::initializer_list<int> tags) const {
  auto* scroll = dynamic_cast<engine::ScrollArea*>(childByTag(1));
  return scroll ? nodeByTagPath(scroll->container(), tags) : nullptr;
}

engine::Node* WorldMapScene::entryMenu() const { return mapChild({1, 1}); }

// Quiet when missing: the special entries have no panel.
engine::Node* WorldMapScene::panelOf(int region) const {
  engine::Node* panels = mapChild({1, 3});
  return panels ? panels->childByTag(region) : nullptr;
}

// Needs the layer's children in place, so it runs after loading. Without the entry menu only the
// home button outside the scroll area is wired.
void WorldMapScene::build() {
  auto handler = [this](engine::Node* sender) { menuClicked(sender); };
  if (auto* home = dynamic_cast<engine::TapItem*>(nodeByTagPath(this, {2, 1, 100}))) home->setHandler(this, handler);
  auto* scroll = dynamic_cast<engine::ScrollArea*>(childByTag(1));
  auto* menu = dynamic_cast<SVMenu*>(entryMenu());
  if (!menu) return;
  if (scroll) {
    // The menu lies inside the scroll area, so its touch priority is set relative to that area's
    // and its touch rectangle to the area's visible part.
    menu->setTouchPriority(scroll->touchPriority() + 1);
    menu->setTouchRect(scroll->viewRect());
  }
  engine::Node* highest = nullptr;
  int highestTag = 0;
  const engine::Size window = engine::View::shared().windowSize();
  for (engine::Node* child : menu->children()) {
    auto* item = dynamic_cast<engine::TapItem*>(child);
    if (!item) continue;
    const int tag = item->tag();
    const bool shown = isEntryShown(tag);
    item->setVisible(shown);
    engine::Node* panel = isRegionEntry(tag) ? panelOf(tag) : nullptr;
    if (panel) panel->setVisible(shown);
    // A hidden entry gets no handler and cannot become the highest region.
    if (!shown) continue;
    item->setHandler(this, handler);
    if (tag == kHome && scroll && scroll->container()) {
      engine::Node* container = scroll->container();
      // Scrolls so that the home entry starts near the middle. With a 960 × 640 window, a
      // container 1000 high and an item 100 wide at x 700, the offset is 480 − 700 + 50 = −170
      // across and −(1000 − 640) / 2 = −180 up.
      const float x = window.width / 2 - item->position().x + item->contentSize().width / 2;
      const float y = -(container->contentSize().height - window.height) / 2;
      scroll->setOffset({x, y});
    }
    if (!isRegionEntry(tag)) continue;
    // Compares tags rather than relying on child order. The marker goes on the panel where there
    // is one, else on the entry itself.
    if (tag > highestTag) {
      highestTag = tag;
      highest = panel ? panel : item;
    }
    if (panel) {
      const int region = tag;
      const int earned = User::Self()->getLevelStarsForRegion(region);
      // Three stars can be earned per map, so a region of 12 maps shows 36.
      const int possible = 3 * static_cast<int>(GameManager::getRegionMapIds(region).size());
      if (engine::Node* labels = panel->childByTag(1)) {
        setLabelText(labels->childByTag(1), std::to_string(earned));
        setLabelText(labels->childByTag(2), std::to_string(possible));
      }
    }
  }
  if (highest)
    if (engine::Node* follow = loadCCB(kFollowHelp)) {
      const engine::Size size = highest->contentSize();
      // Centres the marker on its host: a 200 × 80 panel puts it at (100, 40).
      follow->setPosition({size.width / 2, size.height / 2});
      highest->addChild(follow);
    }
}

void WorldMapScene::menuClicked(engine::Node* item) {
  if (!item) return;
  const int tag = item->tag();
  engine::Node* host = parent();
  // The special maps are left to the switch, which goes straight to exploration without a dialog.
  if (isRegionEntry(tag) && tag != kSpecialMap1 && tag != kSpecialMap2) {
    manager()->selectRegion(tag);
    RegionMapScene* dialog = RegionMapScene::createLayer(tag);
    showDialog(host, dialog, "confirm-region", nullptr);
    return;
  }
  switch (tag) {
    case kGrass: {
      manager()->selectRegion(kGrass);
      ConfirmMap* dialog = ConfirmMap::make(kGrassMap);
      if (!dialog) return;
      // Confirming happens later, when this layer may be gone. Then only the indicator is skipped;
      // the map is still selected and the scene still changes.
      engine::WeakRef<WorldMapScene> self(this);
      dialog->setOnCompleteCallback(CallbackHelper::create([self] {
        if (WorldMapScene* map = self.get()) manager()->showActivityIndicator(map);
        manager()->selectMap(kGrassMap);
        // The scene change is scheduled instead of made here, so the dialog's completion callback
        // returns first.
        CallbackHelper::create([] { manager()->replaceSceneWithID(kSceneExplore, kTransition); })->scheduleOnce();
      }));
      showDialog(host, dialog, "confirm-map", nullptr);
      return;
    }
    case kTrialGround:
      manager()->replaceSceneWithID(kSceneChallengeArea, kTransition);
      return;
    case kBoss:
      DungeonMapScene::enterUI();
      return;
    case kCaves: {
      manager()->selectRegion(kCaves);
      SweepConfirmMap* dialog = SweepConfirmMap::make(User::Self()->getLatestCaveMap());
      if (dialog) dialog->setOnCompleteCallback(CallbackHelper::create([] {}));
      // Unlike the other dialogs, this one is added to the layer itself, and its tutorial goes on
      // the running scene.
      showDialog(this, dialog, "confirm-map", engine::Stage::shared().running());
      return;
    }
    case kHome:
      manager()->replaceSceneWithID(kSceneMainMenu, kTransition);
      return;
    case kSpecialMap1:
    case kSpecialMap2:
      manager()->selectMap(tag == kSpecialMap1 ? 155 : 156);
      manager()->replaceSceneWithID(kSceneExplore, kTransition);
      return;
    default:
      return;
  }
}

// Shows the time left until the boss entry opens and hides the node and label once it has. Without
// the boss row the opening time is unknown, so both stay visible with a question mark.
void WorldMapScene::update(float) {
  engine::Node* node = mapChild({2, 1});
  engine::Node* label = mapChild({2, 2});
  const BossBasePrototype* row = DBTableBase<BossBasePrototype, int>::findByID(1);
  if (!row) {
    if (node) node->setVisible(true);
    if (label) {
      label->setVisible(true);
      setLabelText(label, "?");
    }
    return;
  }
  // Server time is divided by 1000 to match the opening stamp: 999940000 becomes 999940, and an
  // opening at 1000000 leaves 60. At exactly 0 left the countdown is already hidden.
  const long long now = HttpHost::Host()->getServerTime() / 1000;
  const long long left = static_cast<long long>(row->grandOpenTimestamp()) - now;
  const bool waiting = left > 0;
  if (node) node->setVisible(waiting);
  if (label) {
    label->setVisible(waiting);
    if (waiting) setLabelText(label, countdownUpToSecond(static_cast<int>(left)));
  }
}

void WorldMapScene::onEnter() {
  engine::InputLayer::onEnter();
  everyFrame(kFrameKey, [this](float dt) { update(dt); });
}

void WorldMapScene::onExit() {
  // The timer's function captures this layer directly, so it is cancelled under the same key
  // whenever the layer leaves the stage; onEnter() starts it anew.
  cancelTimer(kFrameKey);
  engine::InputLayer::onExit();
}
