/*
 * Queues the dialogs that follow an explore battle on a sequential player, reading the scene's
 * last reply and the current user. The order of the add calls is the order of the sequence: score,
 * level-up, drops, then defeat tips. A win ends after the drops. The caller still has to start the
 * player.
 */
#include "modes/explore/ExploreBattleResults.h"

#include "battle/BattleLoseConfirmDialog.h"
#include "battle/BattleLoseConfirmDialogForPve.h"
#include "battle/BattleScore.h"
#include "data/RobPlayer.h"
#include "data/User.h"
#include "modes/explore/ExploreScene.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/LevelUpConfirmDialog.h"
#include "runtime/SequentialUIPlayer.h"

void ExploreBattleResults::queue(SequentialUIPlayer* player, ExploreScene* scene, bool win, CallbackHelper* replay,
                                 CallbackHelper* goOn, CallbackHelper* stay) {
  const PvEServerResponse& reply = scene->lastReply();
  bool gank = false;
  // A reply whose event data throws while being read is treated as an ordinary battle.
  try {
    gank = reply.isRandomEventBattle() && reply.getRandomEventType() == "Gank";
  } catch (...) {
  }
  int opponent = -1;
  if (gank) {
    const Json::Value& id = reply["targetRole"]["roleId"];
    // -1 stands for no opponent role; a Gank reply without an integer role id gives 0.
    opponent = id.isInt() ? id.asInt() : 0;
  }
  int type = gank ? 2 : 1;
  if (BattleScore* score = BattleScore::make(type, reply, opponent, replay, RobPlayer(Json::Value())))
    player->add(score);
  User* user = User::Self();
  if (user->level > scene->rememberedLevel()) {
    // The level is remembered at once, so the completion sequence, which compares against the same
    // value, does not announce this level-up again.
    scene->rememberLevel(user->level);
    if (ConfirmDialog* dialog = LevelUpConfirmDialog::create(user->level, user->getControl())) player->add(dialog);
  }
  for (const auto& [item, count] : reply.getDroppedItems())
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
  if (win) return;
  // Plain random events and challenge area maps get tips without callbacks; the other defeats get
  // the dialog that can go on or stay.
  bool plainEvent = reply.isRandomEventBattle() && !reply.isWorldGrassRandomEventBattle();
  if (plainEvent || GameManager::isChallengeAreaMap(GameManager::sharedGameManager()->getCurrentMapId())) {
    if (BattleLoseConfirmDialog* tips = BattleLoseConfirmDialog::make()) player->add(tips);
  } else if (BattleLoseConfirmDialogForPve* tips = BattleLoseConfirmDialogForPve::make()) {
    tips->setCancelCallback(goOn);
    tips->setConfirmCallback(stay);
    player->add(tips);
  }
  // Only a lost battle that is no Gank gets here with type 1. The delegate tells the dialogs apart
  // by their class and launches the tutorial belonging to each.
  if (type != 1) return;
  engine::Node* parent = scene->parent();
  player->setDialogDisplayDelegate([parent](SequencedDialog* dialog) {
    GameManager* gm = GameManager::sharedGameManager();
    if (dynamic_cast<BattleScore*>(dialog)) gm->launchTutorialFromUI("battle-score-lose", parent);
    if (dynamic_cast<BattleLoseConfirmDialog*>(dialog)) gm->launchTutorialFromUI("battle-tips-lose", parent);
  });
}
