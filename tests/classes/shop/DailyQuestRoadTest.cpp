// The daily quests against the local server's demo world over loopback, as the veteran role (quest 3 at 2 of 5,
// 11 finished and unclaimed, the refill quest 21 not begun), entered from the hub and driven through the touch
// router on the stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainMenuScene.h"
#include "data/DailyQuestPrototype.h"
#include "engine/layout/LayoutNames.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TapItem.h"
#include "modes/arena/RobMainScene.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/WorldMapScene.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/SVMenu.h"
#include "shop/DailyQuestItem.h"
#include "shop/DailyQuestModel.h"
#include "shop/DailyQuestScene.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/VeteranWorld.h"

namespace {

// Drives the daily quest screen by taps and waits for the local server's replies to reach it. A
// test enters through enterFromHub(), which returns once the first list is in, takes a row from
// shownRow(), taps its button and waits for a scene, a count or a claimed flag to change. quest()
// reads the screen's model anew on each call, so a wait also sees a list that a later reply has
// replaced. Pointers to rows are taken again after such a change.
class DailyQuestRoad : public VeteranWorld {
 protected:
  // The hub, then its quest button; waits for the quests of the reply.
  DailyQuestScene* enterFromHub() {
    start(kSceneMainMenu);
    f.stepFrames(2);
    MainMenuScene* hub = findIn<MainMenuScene>(engine::Stage::shared().top());
    // A hub that was not found leaves the button null too, so the one check below covers both
    // cases.
    engine::Node* button = hub ? hub->boundMember("_taskMenuItem") : nullptr;
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    touches.tapNode(button);
    DailyQuestScene* screen = nullptr;
    // The condition also stores the screen it finds. The tag is compared first, and a matching tag
    // without the screen in its tree keeps the wait going; after a timeout the pointer is still
    // null and is returned as such.
    EXPECT_TRUE(f.stepUntil(
        [&] {
          return topTag() == kSceneDailyQuest && (screen = findIn<DailyQuestScene>(engine::Stage::shared().top()));
        },
        10));
    // The scene can be on top before its list has arrived. Quest 3 standing at 2 is the sign that
    // the reply has been applied.
    if (screen) awaitCount(screen, 3, 2);
    return screen;
  }
  void awaitCount(DailyQuestScene* screen, int id, int count) {
    // The count changes when a reply from the loopback server is applied, so this waits with
    // stepUntilReal and not with the plain stepUntil used for scene changes. Two more frames run
    // before the caller looks at rows.
    EXPECT_TRUE(f.stepUntilReal([&] { return quest(screen, id).count == count; }, 20, 0.001f)) << id;
    f.stepFrames(2);
  }
  static const DailyQuest& quest(DailyQuestScene* screen, int id) {
    // Static, so that the reference returned for an id not in the list stays valid after the call.
    // A wait can then compare fields without a null check while the list is still empty.
    static const DailyQuest none{DailyQuestPrototype()};
    for (const DailyQuest& q : screen->model()->quests())
      if (q.id == id) return q;
    return none;
  }
  // The row of a quest, scrolled into the list's view.
  DailyQuestItem* shownRow(DailyQuestScene* screen, int id) {
    engine::CellList* table = screen->table();
    int index = -1;
    for (std::size_t i = 0; i < screen->model()->quests().size(); ++i)
      if (screen->model()->quests()[i].id == id) index = static_cast<int>(i);
    if (index < 0) return nullptr;
    const float step = 40;
    // Starts at the lowest offset and moves up by 40 until the row fits or the offset passes 0.
    // With a minimum of -100 it tries -100, -60 and -20, and then 20 ends the loop. The check
    // comes before each move, so a row already in full view is not scrolled.
    for (float y = table->minOffset().y; y <= 0 && !fullyShown(table, index); y += step)
      table->setOffset({0, y}, false);
    engine::ListCell* cell = table->cellAtIndex(index);
    // A cell that is not built gives an empty list here, so the loop body is skipped and the
    // caller gets null.
    for (engine::Node* child : cell ? cell->children() : std::vector<engine::Node*>())
      if (auto* row = dynamic_cast<DailyQuestItem*>(child)) return row;
    return nullptr;
  }
  // True for a built cell that lies wholly inside the view. The frame is in the list's content
  // coordinates, and adding the offset gives its place in the view: a cell at 300 with height 80
  // and offset -250 has its bottom at 50 and its top at 130, so it fits a view at least 130 high.
  static bool fullyShown(engine::CellList* table, int index) {
    if (!table->cellAtIndex(index)) return false;
    engine::Rect frame = table->cellFrame(index);
    float bottom = frame.origin.y + table->offset().y;
    return bottom >= 0 && bottom + frame.size.height <= table->viewSize().height;
  }
  // A node of the tree whose layout member or selector has the name.
  static engine::Node* named(engine::Node* root, const std::string& name) {
    for (engine::Node* node : allIn<engine::Node>(root))
      if (auto* names = engine::LayoutNames::of(node); names && names->matches(name)) return node;
    return nullptr;
  }
  static std::vector<ConfirmDialog*> drops() { return onTop<ConfirmDialog>(); }
};

}  // namespace

TEST_F(DailyQuestRoad, TheHubsButtonOpensTheQuestsWithTheServersProgress) {
  DailyQuestScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->model()->quests().size(), 22u);
  EXPECT_EQ(screen->model()->getTaskScore(), 30);
  EXPECT_TRUE(quest(screen, 2).received);
  EXPECT_EQ(quest(screen, 11).count, 3);
  EXPECT_FALSE(quest(screen, 11).received);
  EXPECT_EQ(requests("TaskServlet", 1), 2u) << "the hub's and the screen's";
}

TEST_F(DailyQuestRoad, AGoButtonReplacesTheScreenWithTheQuestsScreen) {
  DailyQuestScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  DailyQuestItem* plunder = shownRow(screen, 7);
  ASSERT_NE(plunder, nullptr);
  touches.tapNode(plunder->actionMenuItem());
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneRobMain; }, 10));
  EXPECT_EQ(engine::Stage::shared().depth(), 1u) << "replaced";
  // The scene's tag can change before its content is in the tree, so the content gets a wait of
  // its own.
  EXPECT_TRUE(f.stepUntil([&] { return findIn<RobMainScene>(engine::Stage::shared().top()) != nullptr; }, 5));
}

TEST_F(DailyQuestRoad, ACampaignQuestOpensTheWorldMapWithItsEntries) {
  DailyQuestScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  DailyQuestItem* campaign = shownRow(screen, 3);
  ASSERT_NE(campaign, nullptr);
  touches.tapNode(campaign->actionMenuItem());
  WorldMapScene* map = nullptr;
  ASSERT_TRUE(f.stepUntil(
      [&] { return topTag() == kSceneWorldMap && (map = findIn<WorldMapScene>(engine::Stage::shared().top())); }, 10));
  f.stepFrames(2);
  auto entry = [&](int tag) -> engine::TapItem* {
    // Only items directly under an SVMenu count, so an item elsewhere on the map with the same tag
    // is passed over.
    for (engine::TapItem* item : allIn<engine::TapItem>(map))
      if (item->tag() == tag && item->parent() && dynamic_cast<SVMenu*>(item->parent())) return item;
    return nullptr;
  };
  // Entry 1002 has to exist but be hidden. Existence and visibility are therefore checked
  // separately, and the lookup above does not filter hidden items.
  const std::pair<int, bool> entries[] = {{1, true},   {2, true},    {91, true},   {99, true},
                                          {100, true}, {1001, true}, {1002, false}};
  for (const auto& [tag, shown] : entries) {
    engine::TapItem* item = entry(tag);
    ASSERT_NE(item, nullptr) << tag;
    EXPECT_EQ(item->isVisible(), shown) << tag;
  }
}

TEST_F(DailyQuestRoad, ARefillQuestOpensTheRefillAndItsSuccessRefreshesTheList) {
  DailyQuestScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  DailyQuestItem* refill = shownRow(screen, 21);
  ASSERT_NE(refill, nullptr);
  EXPECT_TRUE(refill->boundMember("_doingDesc")->isVisible());
  touches.tapNode(refill->actionMenuItem());
  f.stepFrames(3);
  RefillEnergyConfirmDialog* dialog = findIn<RefillEnergyConfirmDialog>(engine::Stage::shared().running());
  ASSERT_NE(dialog, nullptr);
  engine::Node* confirm = named(dialog, "confirmClicked");
  ASSERT_NE(confirm, nullptr);
  touches.tapNode(confirm);
  awaitCount(screen, 21, 1);
  EXPECT_EQ(requests("RoleBaseServlet", 3), 1u);
  EXPECT_EQ(requests("TaskServlet", 1), 3u) << "the list fetched again after the refill";
  // The row is looked up again, because the refreshed list may have built new cells and the
  // earlier pointer may no longer be the row on screen.
  DailyQuestItem* done = shownRow(screen, 21);
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->boundMember("_doneDesc")->isVisible());
  EXPECT_FALSE(done->boundMember("_doingDesc")->isVisible());
  EXPECT_EQ(screen->model()->getTaskScore(), 40) << "its ten points";
}

TEST_F(DailyQuestRoad, AFinishedQuestIsClaimedAndItsDropsQueued) {
  DailyQuestScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  DailyQuestItem* smith = shownRow(screen, 11);
  ASSERT_NE(smith, nullptr);
  ASSERT_TRUE(smith->boundMember("_getLabel")->isVisible());
  // Read before the tap, so that the gain of 800 is measured against whatever the role already
  // holds.
  const int gold = User::Self()->gold;
  touches.tapNode(smith->actionMenuItem());
  ASSERT_TRUE(f.stepUntilReal([&] { return quest(screen, 11).received; }, 20, 0.001f));
  EXPECT_EQ(requests("TaskServlet", 2), 1u);
  EXPECT_EQ(User::Self()->gold, gold + 800);
  ASSERT_NE(screen->blocker(), nullptr);
  std::size_t confirmed = 0;
  // Each confirmed dialog makes room for the next. The limit of 4 lies above the two expected, so
  // a surplus or endless queue ends the loop and fails the count below instead of hanging the
  // test.
  while (confirmed < 4) {
    f.stepFrames(3);
    std::vector<ConfirmDialog*> shown = drops();
    if (shown.empty()) break;
    engine::Node* ok = named(shown.front(), "confirmClicked");
    ASSERT_NE(ok, nullptr);
    touches.tapNode(ok);
    ++confirmed;
  }
  EXPECT_EQ(confirmed, 2u) << "the gold and the large potion";
  f.stepFrames(3);
  EXPECT_EQ(screen->blocker(), nullptr);
  DailyQuestItem* claimed = shownRow(screen, 11);
  ASSERT_NE(claimed, nullptr);
  EXPECT_FALSE(claimed->actionMenuItem()->isVisible());
}

TEST_F(DailyQuestRoad, EveryTransferFaultOfAClaimEndsCleanly) {
  DailyQuestScene* screen = enterFromHub();
  ASSERT_NE(screen, nullptr);
  road_faults::Road road;
  // Selects the claim, which is the TaskServlet request of type 2; the list request has type 1 and
  // does not match.
  road.route = devserver::Match::servlet("TaskServlet").withBodyType(2);
  // The row is searched on every call and not captured once, since a reply between two calls may
  // have rebuilt the list. A failed assertion inside the lambda leaves only the lambda, not the
  // test.
  road.post = [&] {
    DailyQuestItem* smith = shownRow(screen, 11);
    ASSERT_NE(smith, nullptr);
    touches.tapNode(smith->actionMenuItem());
  };
  road.role = role;
  road_faults::run(f, *server, road);
  EXPECT_TRUE(quest(screen, 11).received);
}
