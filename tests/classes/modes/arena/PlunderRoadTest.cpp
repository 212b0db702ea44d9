// Plunder against the local server's demo world over loopback, as the veteran role: recipe 200004 missing one
// piece, 200005 full, 200007 (four pieces) with pieces one and three. Entered from the hub and driven through the
// touch router on the stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainMenuScene.h"
#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "engine/ui/ListCell.h"
#include "heroes/equipment/EquipMainScene.h"
#include "modes/arena/GankConfirm.h"
#include "modes/arena/RobCombineResult.h"
#include "modes/arena/RobFormulaCell.h"
#include "modes/arena/RobFormulaCombine.h"
#include "modes/arena/RobMainScene.h"
#include "modes/arena/RobPlayerCell.h"
#include "modes/arena/RobPlayersDialog.h"
#include "modes/arena/RobRandomConfirm.h"
#include "modes/arena/RobRandomFormulaCell.h"
#include "modes/arena/RobRandomResultDialog.h"
#include "modes/arena/RobResultDialog.h"
#include "modes/explore/ExploreHudItemsDialog.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "runtime/ErrorDialog.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/classes/runtime/FitCheck.h"

namespace {

// Plays the plunder screens end to end: a test enters from the hub, opens a recipe's detail or the
// random cell's confirmation, and lets its request go to the loopback server, whose reply leads to
// an owner list, a battle, a combine result or a refusal. The helpers wait first on the server's
// request log and then on the game's activity indicator, so the checks run on a handled reply.
// Many tests follow the screen's busy flag, which is up while a plunder or combine is under way
// and must be down once its last dialog is gone.
constexpr const char* kServlet = "RecipeDebrisServlet";

class PlunderRoad : public VeteranWorld {
 protected:
  // Gives null when the hub, its button or the plunder screen is missing, so callers assert the
  // pointer before using it. The checks inside are EXPECT because gtest's ASSERT macros need a
  // function that returns void.
  RobMainScene* enterFromHub() {
    start(kSceneMainMenu);
    f.stepFrames(2);
    MainMenuScene* hub = findIn<MainMenuScene>(engine::Stage::shared().top());
    engine::Node* button = hub ? hub->boundMember("_robMenuItem") : nullptr;
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    touches.tapNode(button);
    RobMainScene* screen = nullptr;
    // The assignment inside the predicate keeps the screen that ended the wait, so no second
    // search is needed afterwards.
    EXPECT_TRUE(
        f.stepUntil([&] { return (screen = findIn<RobMainScene>(engine::Stage::shared().top())) != nullptr; }, 5));
    f.stepFrames(3);
    return screen;
  }
  // The grid's built cells in index order, by the id of the recipe they show (0 for the random cell).
  static std::vector<int> cells(RobMainScene* screen) {
    // A built cell whose child is of neither type adds no id, so comparing the size with the
    // expected cell count also shows that each cell was recognised.
    std::vector<int> ids;
    for (engine::ListCell* cell : screen->grid()->builtCells()) {
      engine::Node* child = cell->childByTag(RobMainScene::kCellTag);
      if (auto* recipe = dynamic_cast<RobFormulaCell*>(child)) ids.push_back(recipe->recipe()->getId());
      if (dynamic_cast<RobRandomFormulaCell*>(child)) ids.push_back(0);
    }
    return ids;
  }
  // Takes 0 for the random cell, the same convention as cells(). Only built cells are searched, so
  // null can also mean a recipe whose cell the grid has not built.
  static engine::ListCell* cellOf(RobMainScene* screen, int recipe) {
    for (engine::ListCell* cell : screen->grid()->builtCells()) {
      auto* row = dynamic_cast<RobFormulaCell*>(cell->childByTag(RobMainScene::kCellTag));
      // The random cell's child is no RobFormulaCell and leaves row null, hence the null test
      // before the recipe's id is read.
      if (recipe == 0 ? dynamic_cast<RobRandomFormulaCell*>(cell->childByTag(RobMainScene::kCellTag)) != nullptr
                      : row && row->recipe()->getId() == recipe)
        return cell;
    }
    return nullptr;
  }
  // A failed ASSERT leaves only this helper and the calling test runs on, which is why act and
  // robRandomly assert the dialog they expect from the tap.
  void tapCell(RobMainScene* screen, int recipe) {
    engine::ListCell* cell = cellOf(screen, recipe);
    ASSERT_NE(cell, nullptr) << recipe;
    touches.tapNode(cell->childByTag(RobMainScene::kCellTag));
    f.stepFrames(3);
  }
  // The caller must count before it triggers the request, or the wait would be for one more than
  // was sent. The log comes first because an idle indicator alone does not prove that a request
  // went out; the indicator then tells when the reply has been dealt with.
  void awaitIdle(std::size_t before, int type) {
    ASSERT_TRUE(f.stepUntilReal([&] { return requests(kServlet, type) > before; }, 20, 0.001f));
    ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
    f.stepFrames(3);
  }
  // Opens the recipe's detail and presses its action; waits for the reply of that request type.
  void act(RobMainScene* screen, int recipe, int type) {
    // The action's request type depends on the recipe: the incomplete 200007 sends type 1, whose
    // reply opens the owner list, and the full 200005 sends type 3, which combines it. Passing the
    // wrong type makes awaitIdle run into its timeout.
    tapCell(screen, recipe);
    RobFormulaCombine* detail = findIn<RobFormulaCombine>(screen);
    ASSERT_NE(detail, nullptr);
    std::size_t before = requests(kServlet, type);
    detail->actionClicked(nullptr);
    awaitIdle(before, type);
  }
  // A random plunder from its cell and confirmation; waits for the reply.
  void robRandomly(RobMainScene* screen) {
    tapCell(screen, 0);
    RobRandomConfirm* confirm = findIn<RobRandomConfirm>(screen);
    ASSERT_NE(confirm, nullptr);
    // Type 4 is the random plunder. The reply can be an ambush or a refusal, so what follows it is
    // left to the caller.
    std::size_t before = requests(kServlet, 4);
    confirm->actionClicked(nullptr);
    awaitIdle(before, 4);
  }
  // The ambush confirmation of a random plunder starts its battle.
  void fightRandom() {
    // Expects robRandomly to have run just before. It stops once the battle is over and leaves the
    // score to the caller, which lets the replay test press a different button there.
    GankConfirm* gank = awaitOnTop<GankConfirm>();
    ASSERT_NE(gank, nullptr);
    gank->confirmClicked(nullptr);
    finishBattle(kSceneRobMain);
  }
  RobPlayerCell* row(RobPlayersDialog* list, const std::string& name) {
    for (RobPlayerCell* cell : allIn<RobPlayerCell>(list))
      if (cell->player().getRoleName() == name) return cell;
    return nullptr;
  }
  // Only taps and waits for nothing, so that a test can tap twice in a row, go on to a battle or
  // wait for an error.
  void robRow(RobPlayersDialog* list, const std::string& name) {
    RobPlayerCell* cell = row(list, name);
    ASSERT_NE(cell, nullptr) << name;
    touches.tapNode(cell->robButton());
  }
};

}  // namespace

TEST_F(PlunderRoad, TheGridHoldsTheRecipesThenTheRandomCellUnlessItIsLocked) {
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(topTag(), kSceneRobMain);
  EXPECT_TRUE(screen->hasRandomCell());
  // Three recipes and the random cell make four; with three columns the random cell starts the
  // second row.
  EXPECT_EQ(screen->grid()->cellCount(), 4);
  EXPECT_EQ(screen->grid()->columns(), 3);
  EXPECT_EQ(cells(screen).size(), 4u);
  EXPECT_EQ(cells(screen).back(), 0) << "the random cell last";
  EXPECT_FALSE(screen->nonePieceHint()->isVisible());
  EXPECT_EQ(text(screen->pvpEnergyLabel()), "2");

  merge(R"({"role":{"level":10}})");  // below the random plunder's level
  // A fresh scene is built once the level has dropped, and it is held here without being pushed on
  // the stage. Its cell count is therefore asked of the screen itself: three, the four from before
  // less the random cell.
  engine::Retained<engine::Scene> locked(RobMainScene::scene());
  RobMainScene* other = findIn<RobMainScene>(locked.get());
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->hasRandomCell());
  EXPECT_EQ(other->cellCount(other->grid()), 3);
}

TEST_F(PlunderRoad, EveryRecipesNameWrapsWithinItsCell) {
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  for (engine::ListCell* cell : screen->grid()->builtCells()) {
    auto* recipe = dynamic_cast<RobFormulaCell*>(cell->childByTag(RobMainScene::kCellTag));
    if (!recipe) continue;
    auto* name = dynamic_cast<engine::TextLabel*>(recipe->childByTag(3));
    ASSERT_NE(name, nullptr);
    // A width of 0 would pass the comparison with the cell's width below, so it has to be ruled
    // out first.
    EXPECT_GT(name->dimensions().width, 0) << name->text() << ": a name wraps";
    EXPECT_LE(name->dimensions().width, recipe->contentSize().width) << name->text();
    // An empty string means that everything fits; otherwise the failure output shows the problems
    // found.
    EXPECT_EQ(fitProblems(recipe), "") << name->text();
  }
  EXPECT_EQ(fitProblems(screen->grid()), "");
}

TEST_F(PlunderRoad, AFourPieceRecipeShowsTwoOfFourAndItsDetailThePlunderWording) {
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  auto* cell = dynamic_cast<RobFormulaCell*>(cellOf(screen, 200007)->childByTag(RobMainScene::kCellTag));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(text(cell->hadNum()), "2");
  EXPECT_EQ(text(cell->allNum()), "4");
  // An incomplete recipe's icon is dimmed to 100, while a full one stays at 255, as 200005 shows
  // at the end of this test.
  EXPECT_EQ(cell->icon()->opacity(), 100);
  tapCell(screen, 200007);
  RobFormulaCombine* detail = findIn<RobFormulaCombine>(screen);
  ASSERT_NE(detail, nullptr);
  // The detail creates only the label for the action it offers, so the wording is checked by which
  // of the two pointers is null.
  EXPECT_EQ(detail->combineLabel(), nullptr);
  EXPECT_NE(detail->robLabel(), nullptr);
  // The role holds pieces one and three, which are drawn at full opacity. Slots two and four are
  // dimmed and carry a count of 0.
  for (int slot : {1, 3}) EXPECT_EQ(detail->piece(slot)->opacity(), 255) << slot;
  for (int slot : {2, 4}) {
    EXPECT_EQ(detail->piece(slot)->opacity(), 100) << slot;
    EXPECT_EQ(text(detail->piece(slot)->childByTag(2)->childByTag(1)), "0");
  }
  // Slots beyond the recipe's own four are absent, not merely hidden.
  EXPECT_EQ(detail->piece(5), nullptr);
  EXPECT_EQ(detail->piece(6), nullptr);

  auto* full = dynamic_cast<RobFormulaCell*>(cellOf(screen, 200005)->childByTag(RobMainScene::kCellTag));
  EXPECT_EQ(full->icon()->opacity(), 255);
}

TEST_F(PlunderRoad, TheOwnerListPlundersOnceAFailedPlunderGoesAgainAndAWonPieceClosesIt) {
  // Set before the screen opens, as the test goes on to fight three plunders: two against Cutpurse
  // and one against Tavern_Rat.
  setServerRole("pkPoint", 5);
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  act(screen, 200007, 1);
  RobPlayersDialog* list = findIn<RobPlayersDialog>(engine::Stage::shared().top());
  ASSERT_NE(list, nullptr);
  // The screen stays busy for as long as the owner list is open, even though its request has
  // already been answered.
  EXPECT_TRUE(screen->isBusy());
  EXPECT_EQ(list->players().size(), 3u);
  RobPlayerCell* rat = row(list, "Tavern_Rat");
  ASSERT_NE(rat, nullptr);
  for (int i = 1; i <= 3; ++i) EXPECT_NE(rat->icon(i), nullptr) << i;
  EXPECT_EQ(rat->icon(4), nullptr) << "three heroes, three icons";
  EXPECT_EQ(rat->icon(5), nullptr);

  // Counted before the first tap, so that the total after the battle shows whether the second tap
  // sent a request of its own.
  std::size_t before = requests(kServlet, 2);
  robRow(list, "Cutpurse");
  robRow(list, "Cutpurse");
  finishBattle(kSceneRobMain);
  EXPECT_EQ(requests(kServlet, 2), before + 1) << "a double tap sends once";
  confirmScore();
  RobResultDialog* failed = awaitOnTop<RobResultDialog>();
  ASSERT_NE(failed, nullptr);
  // The outcome decides which members exist: a failed plunder has a left and a right button and no
  // centre one, while a won piece has only the centre button of the three checked here or below.
  EXPECT_NE(failed->member("_failTitle"), nullptr);
  EXPECT_EQ(failed->member("_winTitle"), nullptr);
  EXPECT_NE(failed->member("_leftMenuItem"), nullptr);
  EXPECT_NE(failed->member("_rightMenuItem"), nullptr);
  EXPECT_EQ(failed->member("_centerMenuItem"), nullptr);

  failed->leftMenuItemClicked(nullptr);
  ASSERT_TRUE(f.stepUntilReal([&] { return topTag() == kSceneBattle; }, 20, 0.001f));
  // The replaying flag is up although this is a new plunder with a request of its own; it is what
  // allows skipping from the start.
  EXPECT_TRUE(BattleScene::replaying()) << "plunder again can be skipped at once";
  // Going again needs no tap on the row, so the request must carry the opponent by itself. Role id
  // 2 is the one sent for Cutpurse.
  EXPECT_EQ(server->log()
                .last(devserver::LogQuery::forPath("/zone/1/RecipeDebrisServlet").withBodyType(2))
                ->json["roleId"]
                .asInt(),
            2);
  finishBattle(kSceneRobMain);
  confirmScore();
  RobResultDialog* again = awaitOnTop<RobResultDialog>();
  ASSERT_NE(again, nullptr);
  // The right button gives up the retry and returns to the list, from which another owner can be
  // picked.
  again->rightMenuItemClicked(nullptr);
  f.stepFrames(3);
  EXPECT_NE(findIn<RobPlayersDialog>(engine::Stage::shared().top()), nullptr) << "the list stays open";

  robRow(list, "Tavern_Rat");
  finishBattle(kSceneRobMain);
  confirmScore();
  RobResultDialog* won = awaitOnTop<RobResultDialog>();
  ASSERT_NE(won, nullptr);
  EXPECT_NE(won->member("_winTitle"), nullptr);
  EXPECT_NE(won->member("_centerMenuItem"), nullptr);
  EXPECT_EQ(won->member("_leftMenuItem"), nullptr);
  won->centerMenuItemClicked(nullptr);
  f.stepFrames(4);
  EXPECT_EQ(findIn<RobPlayersDialog>(engine::Stage::shared().top()), nullptr) << "closing the win closes the list";
  EXPECT_FALSE(screen->isBusy());
  // Looked up again because a reload can replace the cells. The count has gone from two to three
  // of four.
  auto* cell = dynamic_cast<RobFormulaCell*>(cellOf(screen, 200007)->childByTag(RobMainScene::kCellTag));
  EXPECT_EQ(text(cell->hadNum()), "3") << "the grid reloads with the won piece";
}

TEST_F(PlunderRoad, AnErrorClosesTheOwnerListAndFreesTheScreen) {
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  act(screen, 200007, 1);
  RobPlayersDialog* list = findIn<RobPlayersDialog>(engine::Stage::shared().top());
  ASSERT_NE(list, nullptr);
  (*server)->fault(devserver::Match::servlet(kServlet).withBodyType(2).once(), devserver::Fault::errorCode(7, "busy"));
  // The fault is set after the list has opened and matches body type 2 alone, so the type 1
  // request that fills the list is answered normally.
  std::size_t before = requests(kServlet, 2);
  robRow(list, "Cutpurse");
  // An error leads to no battle, so this waits for the reply itself and not for finishBattle.
  awaitIdle(before, 2);
  EXPECT_EQ(findIn<RobPlayersDialog>(engine::Stage::shared().top()), nullptr);
  EXPECT_FALSE(screen->isBusy());
  std::vector<ErrorDialog*> boxes = onTop<ErrorDialog>();
  // Exactly one box is expected, and it shows the server's own message text.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->message(), "busy");
}

TEST_F(PlunderRoad, WithoutPointsTheRandomPlunderOpensTheEnergyDialogWithTheStateMerged) {
  setServerRole("pkPoint", 0);
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  // The client is told 5 points while the server still has 0, so the request is sent and it is the
  // server that turns it down.
  merge(R"({"role":{"pkPoint":5}})");
  robRandomly(screen);
  EXPECT_FALSE(screen->isBusy());
  // The value falls from 5 back to 0 only if the role state in the refusal is taken over as well.
  EXPECT_EQ(User::Self()->pkPoint, 0) << "merged whatever the code";
  RunOutOfEnergy* energy = findIn<RunOutOfEnergy>(engine::Stage::shared().top());
  ASSERT_NE(energy, nullptr);
  energy->useClicked(nullptr);
  f.stepFrames(2);
  EXPECT_NE(findIn<ExploreHudItemsDialog>(engine::Stage::shared().top()), nullptr) << "use opens the items list";
}

TEST_F(PlunderRoad, ARandomPlunderEndsInItsWinFailOrLossResult) {
  // The points held by the server pick the outcome here: 3 gives a win with a piece, 1 a fail and
  // 2 a loss, the last two without a piece panel.
  struct Case {
    int points;
    const char* result;
    bool piece;
  } cases[] = {{3, "win", true}, {1, "fail", false}, {2, "loss", false}};
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  for (const Case& c : cases) {
    // Set anew in each round, just before the request that depends on it.
    setServerRole("pkPoint", c.points);
    robRandomly(screen);
    EXPECT_TRUE(screen->isBusy()) << c.result;
    fightRandom();
    confirmScore();
    RobRandomResultDialog* result = awaitOnTop<RobRandomResultDialog>();
    ASSERT_NE(result, nullptr) << c.result;
    EXPECT_TRUE(result->hasTitle(c.result)) << c.result;
    for (const char* other : {"win", "fail", "loss"})
      if (std::string(other) != c.result) EXPECT_FALSE(result->hasTitle(other)) << c.result << " " << other;
    EXPECT_EQ(result->hasPiecePanel(), c.piece) << c.result;
    result->centerMenuItemClicked(nullptr);
    f.stepFrames(4);
    // The next round taps the random cell of this same screen, so the flag has to be down by now.
    EXPECT_FALSE(screen->isBusy()) << c.result;
  }
}

TEST_F(PlunderRoad, AReplayOfTheRandomBattleKeepsTheScreenBusy) {
  setServerRole("pkPoint", 1);
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  robRandomly(screen);
  fightRandom();
  // Fetched directly in place of confirmScore, since the replay button sits on the score dialog
  // and confirming would move on to the result.
  BattleScore* score = awaitOnTop<BattleScore>();
  ASSERT_NE(score, nullptr);
  score->replayClicked(nullptr);
  f.stepFrames(4);
  EXPECT_TRUE(screen->isBusy()) << "the dropped queue never completes";
  finishBattle(kSceneRobMain);
  EXPECT_EQ(requests(kServlet, 4), 1u) << "a replay sends nothing";
  EXPECT_TRUE(screen->isBusy());
  confirmScore();
  RobRandomResultDialog* result = nullptr;
  // More than one result dialog can be on the scene after a replay, so the first one found need
  // not be the one on show. The wait ends only with a visible one.
  ASSERT_TRUE(f.stepUntil(
      [&] {
        for (RobRandomResultDialog* d : onTop<RobRandomResultDialog>())
          if (d->isVisible()) result = d;
        return result != nullptr;
      },
      3));
  // Each result dialog is closed, hidden ones included, before the busy flag is expected to drop.
  for (RobRandomResultDialog* d : onTop<RobRandomResultDialog>()) d->centerMenuItemClicked(nullptr);
  f.stepFrames(4);
  EXPECT_FALSE(screen->isBusy());
}

TEST_F(PlunderRoad, AFullRecipeCombinesAndItsResultShowsAfterTheAnimation) {
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  act(screen, 200005, 3);
  RobCombineResult* result = findIn<RobCombineResult>(screen);
  ASSERT_NE(result, nullptr);
  // The dialog is already in the scene when the reply has been handled, which is why it can be
  // found here; only its visibility waits for the animation.
  EXPECT_FALSE(result->isVisible()) << "held back while the animation plays";
  EXPECT_TRUE(screen->isBusy());
  // One second on the stepped clock is enough to carry the animation to its end.
  f.stepFor(1.0f);
  EXPECT_TRUE(result->isVisible());
  EXPECT_FALSE(screen->isBusy());
  EXPECT_EQ(screen->grid()->cellCount(), 3) << "the spent recipe left the grid";
  // The grid's three cells include the random one, so two recipes are left in the user's own
  // dictionary.
  EXPECT_EQ(User::Self()->getFormulaeDict().size(), 2u);

  result->goClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneEquipMain; }, 3));
  // The view name is static, so it can be read without finding the new scene; it makes the
  // equipment screen open on its combine view.
  EXPECT_EQ(EquipMainScene::_viewName, EquipMainScene::kCombineView);
}

TEST_F(PlunderRoad, EveryTransferFaultOfAPlunderEndsCleanly) {
  RobMainScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  // The route says which requests are disturbed, post sends one such request, and after judges the
  // outcome and restores a state from which post can run again.
  road_faults::Road road;
  road.route = devserver::Match::servlet(kServlet).withBodyType(2);
  road.post = [&] {
    // A failed transfer closes the list, while leaving a lost plunder by the right button keeps it
    // open, so it is opened only when it is missing.
    if (!findIn<RobPlayersDialog>(engine::Stage::shared().top())) act(screen, 200007, 1);
    RobPlayersDialog* list = findIn<RobPlayersDialog>(engine::Stage::shared().top());
    ASSERT_NE(list, nullptr);
    robRow(list, "Cutpurse");
  };
  road.after = [&](bool whole) {
    // Without a whole reply there is no battle to finish, and the only demand is that the screen
    // is free again.
    if (!whole) {
      EXPECT_FALSE(screen->isBusy()) << "a failed plunder closes the list";
      return;
    }
    finishBattle(kSceneRobMain);
    confirmScore();
    RobResultDialog* result = awaitOnTop<RobResultDialog>();
    ASSERT_NE(result, nullptr);
    // Only a won result has the centre button, so its presence decides which button closes the
    // dialog.
    if (result->member("_centerMenuItem"))
      result->centerMenuItemClicked(nullptr);
    else
      result->rightMenuItemClicked(nullptr);
    f.stepFrames(3);
  };
  road.role = role;
  road_faults::run(f, *server, road);
}
