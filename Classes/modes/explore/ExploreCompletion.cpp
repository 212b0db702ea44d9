/*
 * Runs the end of an explore map. show() builds a sequence from the scene's last reply: the
 * completion dialog for the map's kind, a level-up, the drops and the opened boxes. When the
 * sequence ends, its callback calls leave(), which picks the next screen from the map's kind. The
 * layouts are addressed by tag paths, so those paths have to match the layout files.
 */
#include "modes/explore/ExploreCompletion.h"

#include <string>

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TapItem.h"
#include "modes/explore/ExploreScene.h"
#include "modes/explore/LevelCompleteWithWinRate.h"
#include "modes/explore/OpenBoxUI.h"
#include "modes/maps/RegionMapScene.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/RatingStar.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"

namespace {

constexpr const char* kCampaignLayout = "CCBPublish/CCB/MissionComplete_New.ccbi";
constexpr const char* kOtherLayout = "CCBPublish/CCB/MissionComplete.ccbi";

void showNumber(engine::Node* root, std::initializer_list<int> path, int value) {
  if (engine::Node* label = nodeByTagPath(root, path)) setLabelText(label, std::to_string(value));
}

// The node may be either kind of control, so both casts are tried; a null node fails both and
// nothing happens.
void setEnabled(engine::Node* node, bool on) {
  if (auto* button = dynamic_cast<engine::PushButton*>(node)) button->setEnabled(on);
  if (auto* item = dynamic_cast<engine::TapItem*>(node)) item->setEnabled(on);
}

ConfirmDialog* completionDialog(ExploreScene* scene, int map) {
  const PvEServerResponse& reply = scene->lastReply();
  // Grass maps have a dialog of their own, which takes the wins, the losses and the whole reply.
  if (GameManager::isGrassMap(map))
    return LevelCompleteWithWinRate::create(scene->mapWins(), scene->mapLosses(), reply);
  bool campaign = GameManager::isPveMap(map) || GameManager::isChallengeAreaMap(map);
  auto* dialog = dynamic_cast<ConfirmDialog*>(loadCCB(campaign ? kCampaignLayout : kOtherLayout));
  if (!dialog) return nullptr;
  showNumber(dialog, {1, 1, 1, 1, 1}, reply.getDroppedExp());
  showNumber(dialog, {1, 1, 1, 2, 1}, reply.getDroppedGold());
  // Only the campaign layout, used for campaign and challenge area maps, goes on to the win rate,
  // the stars and the locked confirm button.
  if (!campaign) return dialog;
  showNumber(dialog, {1, 1, 2, 1, 1}, ExploreCompletion::winRate(scene->mapWins(), scene->mapLosses()));
  engine::Node* confirm = nodeByTagPath(dialog, {1, 1, 3});
  // Confirm stays disabled until the rating runs its callback, so the player cannot close the
  // dialog before that.
  setEnabled(confirm, false);
  if (auto* stars = requireNode<RatingStar>(nodeByTagPath(dialog, {1, 1, 2, 2}))) {
    // The callback may run later, so it holds its own reference to the button.
    engine::Retained<engine::Node> keep(confirm);
    stars->setRating(reply.getStarPoint(), true, CallbackHelper::create([keep] { setEnabled(keep.get(), true); }));
  } else {
    // Without a star node no callback would ever enable the button, and the sequence would be
    // stuck here.
    setEnabled(confirm, true);
  }
  return dialog;
}

// Adds one opened box followed by its items. Nothing is added when the reply lacks the member or
// its item list is empty, so no empty box is shown; if the box layout cannot be made, the items
// still follow.
void addBox(SequentialUIPlayer* player, const PvEServerResponse& reply, const char* member, const char* layout) {
  if (!reply.isObject() || !reply.isMember(member)) return;
  PvEServerResponse::ItemList items = reply.getItemsFromJson(reply[member], true);
  if (items.empty()) return;
  if (OpenBoxUI* box = OpenBoxUI::make(layout)) player->add(box);
  for (const auto& [item, count] : items)
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
}

}  // namespace

int ExploreCompletion::winRate(int wins, int losses) {
  if (wins + losses == 0) return 0;
  // 2 wins and 1 loss give 66.67, cut to 66; the zero check above avoids dividing by zero.
  return static_cast<int>(static_cast<float>(wins) / static_cast<float>(wins + losses) * 100.0f);
}

bool ExploreCompletion::returnsToHub(int mapId) { return mapId >= 101 && mapId <= 105; }

void ExploreCompletion::leave(int map, int region, bool completed) {
  GameManager* gm = GameManager::sharedGameManager();
  // This test comes first, so a map named here returns to the main menu whatever its kind.
  if (map == ExploreScene::kOpeningMap || returnsToHub(map)) {
    gm->replaceSceneWithID(kSceneMainMenu, kTransitionFadeBack);
  } else if (GameManager::isChallengeAreaMap(map)) {
    gm->replaceSceneWithID(kSceneChallengeArea, kTransitionFadeBack);
  } else if (GameManager::isCaveMap(map) || GameManager::isGrassMap(map) || !completed) {
    gm->replaceSceneWithID(kSceneWorldMap, kTransitionFadeBack);
  } else {
    // A finished campaign map opens its region's map over the world map.
    engine::Scene* scene = gm->replaceSceneWithID(kSceneWorldMap, kTransitionFadeBack);
    RegionMapScene* regionMap = scene ? RegionMapScene::createLayer(region) : nullptr;
    if (!regionMap) return;
    scene->addChild(regionMap);
    // Set before show() so that it is in place when the layer appears. The tutorial needs the
    // layer's parent, and the z passed is 10 above the layer's own.
    regionMap->setOnDisplayDelegate([](DialogLayer* shown) {
      if (shown->parent())
        GameManager::sharedGameManager()->launchTutorialFromUI("confirm-region", shown->parent(), shown->z() + 10);
    });
    regionMap->show();
  }
}

void ExploreCompletion::show(ExploreScene* scene) {
  GameManager* gm = GameManager::sharedGameManager();
  int map = gm->getCurrentMapId();
  int region = gm->getCurrentRegionId();
  const PvEServerResponse& reply = scene->lastReply();
  // Map and region are captured by value now, because the callback runs only after the last
  // dialog.
  auto* player = new SequentialUIPlayer(
      scene->parent(), CallbackHelper::create([map, region] { ExploreCompletion::leave(map, region, true); }));
  if (ConfirmDialog* dialog = completionDialog(scene, map)) player->add(dialog);
  User* user = User::Self();
  // A level-up already shown after a battle raised the remembered level, so it is not repeated
  // here.
  if (user->level > scene->rememberedLevel()) {
    scene->rememberLevel(user->level);
    if (ConfirmDialog* dialog = LevelUpConfirmDialog::create(user->level, user->getControl())) player->add(dialog);
  }
  // On grass maps the drops are not queued one by one; the completion dialog has received the
  // reply itself.
  if (!GameManager::isGrassMap(map))
    for (const auto& [item, count] : reply.getDroppedItems())
      if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
  addBox(player, reply, "smallBoxDrop", OpenBoxUI::kSmallLayout);
  addBox(player, reply, "bigBoxDrop", OpenBoxUI::kBigLayout);
  if (GameManager::isPveMap(map)) gm->launchTutorialFromUI("pve-ending", player);
  // Started last, once the whole sequence is queued.
  player->show(ExploreScene::kDialogGapSeconds);
}
