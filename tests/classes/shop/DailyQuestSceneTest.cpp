// The daily quest screen on the packaged layouts against scripted "TaskServlet" replies: the score panel, the
// rows of each quest state, the go button's refusals and a claim's drops over the blocking layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DailyQuestPrototype.h"
#include "data/DailyQuestRewardPrototype.h"
#include "data/ItemPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "net/ServletForm.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/DialogLayer.h"
#include "runtime/ErrorDialog.h"
#include "runtime/HintDialog.h"
#include "shop/DailyQuestItem.h"
#include "shop/DailyQuestModel.h"
#include "shop/DailyQuestScene.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/classes/shop/ZoneScreenFixture.h"
#include "tests/support/LogCapture.h"

using data_testing::fillTable;
using data_testing::parseRapid;

namespace {

// Nine quests, picked to give rows of different states. maxdone is the count at which a quest is
// finished: quest 1 at 2 of 5 still lacks 3, quest 2 at 3 of 3 is done. Quests 3, 5, 6, 7 and 8
// have a reward of 0, which leaves a finished quest without a claim button. Quest 7 has an event
// type the list does not know and quest 8 an empty one.
const char kQuests[] = R"([
  {"iD": 1, "eventtype": "61;use", "maxdone": 5, "scone": 10, "reward": 300},
  {"iD": 2, "eventtype": "61;use", "maxdone": 3, "scone": 10, "reward": 300},
  {"iD": 3, "eventtype": "71;gacha", "maxdone": 1, "scone": 10, "reward": 0},
  {"iD": 4, "eventtype": "33;arena", "maxdone": 2, "scone": 10, "reward": 300},
  {"iD": 5, "eventtype": "11;login", "maxdone": 1, "scone": 10, "reward": 0},
  {"iD": 6, "eventtype": "81;refill", "maxdone": 1, "scone": 10, "reward": 0},
  {"iD": 7, "eventtype": "99;unknown", "maxdone": 1, "scone": 10, "reward": 0},
  {"iD": 8, "eventtype": "", "maxdone": 1, "scone": 10, "reward": 0},
  {"iD": 9, "eventtype": "21;campaign", "maxdone": 5, "scone": 10, "reward": 300}
])";

// Quest 1 at 2 of 5, 2 finished, 3 finished without a reward, 4 received, the others not begun.
const char kProgress[] = R"("task": [{"taskId": 1, "count": 2, "status": 0}, {"taskId": 2, "count": 3, "status": 0},
    {"taskId": 3, "count": 1, "status": 0}, {"taskId": 4, "count": 2, "status": 1}])";

// Feeds the quest screen small tables and scripted replies, with no server behind it. SetUp fills
// the tables, texts and role; a test may merge() other role values before it calls open(), which
// queues the first reply and starts the scene. Rows are then read through row() and parts(). Each
// later reply is queued just before the action that asks for it.
class DailyQuestSceneTest : public ZoneScreenFixture {
 protected:
  void SetUp() override {
    ZoneScreenFixture::SetUp();
    fillTable<DailyQuestPrototype>(parseRapid(kQuests));
    // Condition 20 appears twice, with rewards 6 and 7, so the shown reward tells which of the two
    // rows the panel took. The third icon name holds a step out of its folder, which the screen is
    // expected to refuse and log.
    fillTable<DailyQuestRewardPrototype>(parseRapid(
        R"([{"iD": 1, "condition": 10, "reward": 5, "rewardicon": "Item_Gold"},
            {"iD": 2, "condition": 20, "reward": 6, "rewardicon": "Item_Gold"},
            {"iD": 3, "condition": 20, "reward": 7, "rewardicon": "../Item_Gem"}])"));
    fillTable<ItemPrototype>(parseRapid(R"([{"iD": 100001, "itemName": "Item_Potion", "showtype": 1},
                                             {"iD": 999999, "itemName": "Item_Gold", "showtype": 0}])"));
    // The day's maximum. The role's mark of 10 set below stays under it, so the panel shows unless
    // a test raises the mark.
    WorldParPrototype::shared().maxdailyscore = 100;
    texts(R"({"1": {"stringId": "questdoing1", "zh": "enhance # more, # kept"},
              "2": {"stringId": "questdone2", "zh": "enhanced"},
              "3": {"stringId": "questtitle1", "zh": "Smith"},
              "4": {"stringId": "error24", "zh": "finish the map first"}})");
    // This taskScore is the role's mark. It is separate from the taskScore at the top level of a
    // TaskServlet reply, which is the score of the day: with open(25) the mark stays at 10 while
    // the panel shows 25.
    merge(R"({"role": {"roleId": 7, "level": 20, "taskScore": 10, "orderId": 0}})");
  }
  void TearDown() override {
    for (auto clear : {&DBTableBase<DailyQuestPrototype, int>::clear,
                       &DBTableBase<DailyQuestRewardPrototype, int>::clear, &DBTableBase<ItemPrototype, int>::clear})
      clear();
  }

  // Hides the base fixture's answer() and fixes the servlet name. frames holds the reply back for
  // that many frames, so that a test can look at the state in between.
  void answer(const std::string& body, int frames = 0) { ZoneScreenFixture::answer("TaskServlet", body, frames); }
  // The screen entered with a reply of score and progress.
  DailyQuestScene* open(int score, const std::string& task = kProgress) {
    // Queued before the scene starts, because entering the scene sends the request at once.
    answer(R"({"errorCode": {"code": 0}, "taskScore": )" + std::to_string(score) + ", " + task + "}");
    start(kSceneDailyQuest);
    f.stepFrames(3);
    auto found = onScreen<DailyQuestScene>();
    return found.empty() ? nullptr : found.front();
  }
  // The row of a quest: the list's own when built, else one made as the list makes it.
  DailyQuestItem* row(DailyQuestScene* screen, int id) {
    // Only built cells can be searched, and a row of the nine may lie outside them.
    for (engine::ListCell* cell : screen->table()->builtCells())
      for (engine::Node* child : cell->children())
        if (auto* r = dynamic_cast<DailyQuestItem*>(child); r && r->quest().id == id) return r;
    for (const DailyQuest& quest : screen->model()->quests()) {
      if (quest.id != id) continue;
      // The new row is added to the screen but not to the list, so the next call for the same
      // unbuilt quest does not find it and makes another. Keep the returned pointer where the same
      // row is needed twice.
      DailyQuestItem* made = DailyQuestItem::make(quest, screen->model());
      if (made) screen->addChild(made);
      return made;
    }
    return nullptr;
  }
  static bool shown(engine::Node* node) { return node && node->isVisible(); }
  static std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextLabel*>(node);
    // The marker tells a missing or differently typed node from a label whose text is empty.
    return label ? label->text() : "<none>";
  }
  // Which of the row's description, go and claim parts show: "doing", "done", "go", "get", "button".
  static std::vector<std::string> parts(DailyQuestItem* r) {
    std::vector<std::string> out;
    // The names are tested in this order and the result keeps it, so an expected list has to
    // follow it too: "_doneDesc" before "_getLabel" matches, the reverse does not.
    for (const char* name : {"_doingDesc", "_doneDesc", "_goLabel", "_getLabel", "_actionMenuItem"})
      if (shown(r->boundMember(name))) out.emplace_back(name);
    return out;
  }
};

using Parts = std::vector<std::string>;

}  // namespace

TEST_F(DailyQuestSceneTest, EnteringFetchesTheQuestsBehindTheSpinner) {
  // Held back for 3 frames, so that the spinner and the request can be checked while the fetch is
  // still open. The 6 frames stepped afterwards are enough for the reply to arrive and the spinner
  // to go.
  answer(R"({"errorCode": {"code": 0}, "taskScore": 0, "task": []})", 3);
  start(kSceneDailyQuest);
  EXPECT_TRUE(gm->isIndicatorActived());
  EXPECT_EQ(lastBody(), "data=" + servletform::encodeValue("{\"type\":1}"));
  f.stepFrames(6);
  EXPECT_FALSE(gm->isIndicatorActived());
}

TEST_F(DailyQuestSceneTest, ThePanelShowsTheRowAfterTheMarkAndTheDaysScore) {
  // Conditions 10, 20 and 20 with the mark at 10: the later row of condition 20, whose icon name is no plain name.
  testing_support::LogCapture logs;
  DailyQuestScene* screen = open(25);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(shown(screen->boundMember("_infoLayer")));
  EXPECT_FALSE(shown(screen->boundMember("_hintOver")));
  EXPECT_EQ(text(screen->boundMember("_curPoint")), "25") << "the reply's score";
  EXPECT_EQ(text(screen->boundMember("_maxPoint")), "20");
  EXPECT_EQ(text(screen->boundMember("_rewardNum")), "7");
  EXPECT_TRUE(logs.containsText("DailyQuestRewardPrototype rewardicon")) << "refused, not loaded";
  auto* claim = dynamic_cast<engine::TapItem*>(screen->boundMember("_getRewardMenuItem"));
  ASSERT_NE(claim, nullptr);
  // A score of 25 reaches the condition of 20. The next reply brings 15 and closes the claim
  // again.
  EXPECT_TRUE(claim->isEnabled());

  // Carries a score but no task list; the panel has to follow the score alone.
  answer(R"({"errorCode": {"code": 0}, "taskScore": 15})");
  screen->model()->updateDailyQuests();
  f.stepFrames(3);
  EXPECT_EQ(text(screen->boundMember("_curPoint")), "15");
  EXPECT_FALSE(claim->isEnabled()) << "15 is below 20";
}

TEST_F(DailyQuestSceneTest, AMarkAtTheDaysMaximumHidesThePanel) {
  // The mark now equals maxdailyscore. The day's score of 150 is above every condition, yet it
  // does not bring the panel back, since the mark decides.
  merge(R"({"role": {"taskScore": 100}})");
  DailyQuestScene* screen = open(150);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(shown(screen->boundMember("_infoLayer")));
  EXPECT_TRUE(shown(screen->boundMember("_hintOver")));
}

TEST_F(DailyQuestSceneTest, EachRowShowsWhatItsQuestsStateAllows) {
  DailyQuestScene* screen = open(20);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->table()->cellCount(), 9) << "every row, the one without a type too";
  struct Case {
    int id;
    Parts parts;
  } cases[] = {
      {1, {"_doingDesc", "_goLabel", "_actionMenuItem"}},  // 2 of 5, its screen open
      {2, {"_doneDesc", "_getLabel", "_actionMenuItem"}},  // finished: the claim
      {3, {"_doneDesc"}},                                  // finished without a reward: no button
      {4, {"_doneDesc"}},                                  // received
      {5, {"_doingDesc"}},                                 // the hub's own quest has no go
      {6, {"_doingDesc", "_goLabel", "_actionMenuItem"}},  // a refill quest keeps its button
      {7, {"_doingDesc", "_doneDesc", "_goLabel", "_getLabel", "_actionMenuItem"}},  // no type of the list
      {8, {}},                                                                       // no type at all
  };
  // row() is used because the list need not have built all nine cells. The id is printed on
  // failure, as the cases share these lines.
  for (const Case& c : cases) {
    DailyQuestItem* r = row(screen, c.id);
    ASSERT_NE(r, nullptr) << c.id;
    EXPECT_EQ(parts(r), c.parts) << c.id;
  }
  EXPECT_EQ(text(row(screen, 1)->boundMember("_title")), "Smith");
  // The first # becomes what is left to do, 5 - 2 = 3, and the second one stays in the text as it
  // is.
  EXPECT_EQ(text(row(screen, 1)->boundMember("_doingDesc")), "enhance 3 more, # kept") << "the first # only";
  EXPECT_EQ(text(row(screen, 2)->boundMember("_doneDesc")), "enhanced");
}

TEST_F(DailyQuestSceneTest, AWorldMapQuestOnACampaignMapShowsTheHintAndStays) {
  // An orderId of 12 puts the role on a campaign map, which makes the go button refuse. With the
  // fixture's 0 the same quest 9 goes through in the next test.
  merge(R"({"role": {"orderId": 12}})");
  DailyQuestScene* screen = open(0);
  ASSERT_NE(screen, nullptr);
  DailyQuestItem* quest = row(screen, 9);
  ASSERT_NE(quest, nullptr);
  quest->actionClicked(nullptr);
  f.stepFrames(3);
  auto hints = onScreen<HintDialog>();
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_NE(hints[0]->isVisible(), false);
  EXPECT_EQ(topTag(), kSceneDailyQuest);
}

TEST_F(DailyQuestSceneTest, GoReplacesTheScreenWithTheQuestsScreen) {
  DailyQuestScene* screen = open(0);
  ASSERT_NE(screen, nullptr);
  row(screen, 9)->actionClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return topTag() == kSceneWorldMap; }, 5));
  EXPECT_EQ(engine::Stage::shared().depth(), 1u) << "replaced, not pushed";
}

TEST_F(DailyQuestSceneTest, AClaimShowsItsDropsOverABlockingLayerThatGoesWithThem) {
  // Gold and one kind of item make two dialogs; the item's number of 2 does not add a third. A
  // reply without a drop makes none, but the blocking layer is raised all the same and has to go
  // without any dialog being confirmed.
  struct Case {
    std::string drop;
    std::size_t dialogs;
  } cases[] = {
      {R"(, "drop": {"gold": 300, "drop": [{"id": 100001, "num": 2}]})", 2u},
      {"", 0u},
  };
  for (const Case& c : cases) {
    // Each case opens the screen anew with kProgress, where quest 2 is finished and not yet
    // claimed, so the second case does not start from the first one's claim.
    DailyQuestScene* screen = open(20);
    ASSERT_NE(screen, nullptr);
    // The long delay keeps this queued reply from arriving during the test, so the one handed to
    // onRecv() below is the one that counts.
    answer(R"({"errorCode": {"code": 0}})", 100000);  // answered below, when the test chooses
    row(screen, 2)->actionClicked(nullptr);
    EXPECT_EQ(lastBody(), "data=" + servletform::encodeValue("{\"type\":2,\"id\":2}"));
    EXPECT_TRUE(gm->isIndicatorActived()) << "the begin notification shows the spinner";
    // Calling onRecv() directly applies the reply within the call. The spinner, the claimed flag
    // and the new layer can be checked before any frame runs, and so before a dialog is confirmed.
    screen->model()->onRecv(0, "", DailyQuestModel::kQuestRewardTag,
                            parse(R"({"errorCode": {"code": 0}, "taskScore": 20,
                                      "task": [{"taskId": 2, "count": 3, "status": 1}])" +
                                  c.drop + "}"));
    EXPECT_FALSE(gm->isIndicatorActived());
    // Index 1 is a position in the list, not an id; in this table it holds quest 2.
    EXPECT_TRUE(screen->model()->quests()[1].received);
    DialogLayer* blocker = screen->blocker();
    ASSERT_NE(blocker, nullptr) << c.drop;
    EXPECT_EQ(blocker->parent(), engine::Stage::shared().running()) << "on the screen's parent";
    std::size_t confirmed = 0;
    // The limit of 5 is above the largest expected count, so a queue that does not drain fails the
    // comparison below instead of looping forever.
    while (confirmed < 5) {
      f.stepFrames(3);
      std::vector<ConfirmDialog*> drops = onScreen<ConfirmDialog>();
      if (drops.empty()) break;
      EXPECT_NE(screen->blocker(), nullptr) << "the layer stays while drops show";
      drops.front()->confirmClicked(nullptr, 32);
      ++confirmed;
    }
    EXPECT_EQ(confirmed, c.dialogs) << c.drop;
    f.stepFrames(3);
    EXPECT_EQ(screen->blocker(), nullptr) << c.drop << " the layer is gone";
    // row() is called anew because the claim changes the list. A received quest keeps its done
    // text and loses both the claim label and the button.
    EXPECT_TRUE(row(screen, 2) && parts(row(screen, 2)) == Parts{"_doneDesc"}) << "the list shows the claim";
  }
}

TEST_F(DailyQuestSceneTest, TheScoreClaimAndAFailureShowTheServersText) {
  DailyQuestScene* screen = open(25);
  ASSERT_NE(screen, nullptr);
  answer(R"({"errorCode": {"code": 9, "desc": "score short"}})");
  screen->getRewardClicked(nullptr);
  // The score claim is type 3 and names no id, unlike the claim of a single quest, which is type 2
  // with the quest's id.
  EXPECT_EQ(lastBody(), "data=" + servletform::encodeValue("{\"type\":3}"));
  // Even a reply queued without delay is applied on a later step, so the spinner is still up right
  // after the click and gone three frames later.
  EXPECT_TRUE(gm->isIndicatorActived());
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  auto boxes = onScreen<ErrorDialog>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->message(), "score short");
  EXPECT_EQ(screen->model()->getTaskScore(), 25) << "the list keeps its last state";
}

TEST_F(DailyQuestSceneTest, CloseGoesBackToTheHub) {
  DailyQuestScene* screen = open(0);
  ASSERT_NE(screen, nullptr);
  screen->closeClicked(nullptr);
  EXPECT_TRUE(f.stepUntil([&] { return topTag() == kSceneMainMenu; }, 5));
}
