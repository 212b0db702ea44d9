// The VIP task list: its order by the tasks' states, the rate-the-game row by channel, the achievement screen
// and a claim's reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "data/ItemPrototype.h"
#include "engine/services/Notifier.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/ListCell.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/SceneIds.h"
#include "shop/AchievementScene.h"
#include "shop/EvaluationRewardItem.h"
#include "shop/RewardPaneDelegate.h"
#include "shop/StoreRewardItem.h"
#include "shop/VipTaskModel.h"
#include "tests/classes/shop/ShopFixture.h"

namespace {

// Builds the task list from table rows plus a scripted query reply, then reads it on two levels:
// the sorted rows of the delegate, and the cells it hands to a list.
struct RewardPaneTest : ShopFixture {
  void SetUp() override {
    ShopFixture::SetUp();
    // The rate-the-game row needs this flag as well as the right channel, so it is on unless a
    // case turns it off.
    WorldParPrototype::shared().assess = true;
  }
  void TearDown() override {
    // A test's hook may refer to its local variables, so it must be gone before anything else can
    // call it.
    engine::setOpenUrlHook({});
    DBTableBase<ItemPrototype, int>::clear();
    ShopFixture::TearDown();
  }
  static void task(int id, int seat, const char* icon = "Task_Icon") {
    VipTaskPrototype row;
    row.id = id;
    row.seat = seat;
    row.taskicon = icon;
    DBTableBase<VipTaskPrototype, int>::addData(id, row);
  }
  // The model with the states of a query reply.
  std::shared_ptr<VipTaskModel> model(const std::string& tasks) {
    // Scripted before the query goes out; the two frames then bring the reply into the model.
    reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": )" + tasks + "}");
    auto m = VipTaskModel::make();
    m->query();
    f.stepFrames(2);
    return m;
  }
  // Gives the rows as sorted by the last updateItems(), before the rate-the-game row is treated
  // specially.
  static std::vector<int> ids(const RewardPaneDelegate& source) {
    std::vector<int> out;
    for (const VipTaskPrototype& row : source.rows()) out.push_back(row.id);
    return out;
  }
  // The cells a list of the source shows: the task id, negative for the rate-the-game row.
  static std::vector<int> cells(RewardPaneDelegate& source) {
    // Asks the source for each cell in turn instead of reading the cells a list has built, so the
    // result does not depend on what fits into view.
    engine::Retained<engine::CellList> list(engine::CellList::create(&source, engine::Size(600, 2000)));
    std::vector<int> out;
    for (int i = 0; i < source.cellCount(list.get()); ++i) {
      engine::Retained<engine::ListCell> cell(source.cellAt(list.get(), i));
      engine::Node* item = cell->childByTag(1);
      if (auto* reward = dynamic_cast<StoreRewardItem*>(item)) out.push_back(reward->taskId());
      if (dynamic_cast<EvaluationRewardItem*>(item)) out.push_back(-VipTaskModel::kEvaluationTask);
    }
    // The list got a plain pointer to the caller's source, so it lets go of it before the list
    // itself is released.
    list->setSource(nullptr);
    return out;
  }
};

}  // namespace

TEST_F(RewardPaneTest, ClaimableTasksComeFirstThenOpenThenTakenEachBySeat) {
  task(5, 3);
  task(6, 1);
  task(7, 2);
  // Task 5 can be claimed and leads despite its seat 3, task 6 is open, and task 7 is taken and
  // goes last despite seat 2.
  RewardPaneDelegate source(model(R"([{"taskId": 5, "status": 0}, {"taskId": 7, "status": 1}])"), false);
  source.updateItems();
  EXPECT_EQ(ids(source), (std::vector<int>{5, 6, 7}));
  // With 5 and 7 both taken, the open 6 comes first and the seats decide the rest: 7 with seat 2
  // before 5 with seat 3.
  RewardPaneDelegate taken(model(R"([{"taskId": 5, "status": 1}, {"taskId": 7, "status": 1}])"), false);
  taken.updateItems();
  EXPECT_EQ(ids(taken), (std::vector<int>{6, 7, 5}));
}

TEST_F(RewardPaneTest, TheIdRangeSplitsAchievementsFromTheTaskActivity) {
  // The seat equals the id, so any departure from rising ids comes from the rules for states or
  // for task 42.
  for (int id : {1, 42, 999, 1000, 1001, 1200}) task(id, id);
  auto m = model(R"([{"taskId": 1000, "status": 0}, {"taskId": 1001, "status": 0}])");
  RewardPaneDelegate achievements(m, false), activity(m, true);
  achievements.updateItems();
  activity.updateItems();
  // Task 42 leads though it is merely open, the claimable 1000 follows, then the open 1 and 999.
  // The activity begins at 1001.
  EXPECT_EQ(ids(achievements), (std::vector<int>{42, 1000, 1, 999})) << "42 first; 1000 is an achievement";
  EXPECT_EQ(ids(activity), (std::vector<int>{1001, 1200}));
  EXPECT_FALSE(m->hasCanReward()) << "task 1000 lights no badge";
}

TEST_F(RewardPaneTest, TheRateTheGameRowShowsOnlyOnTheMeslinChannelsUntilTaken) {
  // Seat 9 would put task 42 last, so finding it first shows that its place does not come from the
  // seat.
  task(42, 9);
  task(3, 1);
  task(4, 2);
  // In the last case task 42 is taken, so its row disappears, and the claimable task 4 moves ahead
  // of 3.
  struct Case {
    const char* channel;
    bool assess;
    const char* tasks;
    std::vector<int> cells;
  } cases[] = {
      {"apple", true, "[]", {3, 4}},
      {"ios_meslin", false, "[]", {3, 4}},
      {"ios_meslin", true, "[]", {-42, 3, 4}},
      {"ios_meslin", true, R"([{"taskId": 42, "status": 0}])", {-42, 3, 4}},
      {"Meslin_And", true, R"([{"taskId": 42, "status": 1}, {"taskId": 4, "status": 0}])", {4, 3}},
  };
  // The channel is asked once for the process: each case in a process of its own would differ.
  channel(cases[2].channel);
  for (const Case& c : cases) {
    if (std::string(c.channel) == "apple") continue;
    WorldParPrototype::shared().assess = c.assess;
    auto m = model(c.tasks);
    m->showEvaluation = true;
    RewardPaneDelegate source(m, false);
    source.updateItems();
    EXPECT_EQ(cells(source), c.cells) << c.channel << " " << c.tasks;
    // The source reads the switch from the shared model when it is asked for cells, so no
    // updateItems() is needed in between.
    m->showEvaluation = false;
    EXPECT_EQ(cells(source).size(), 3u) << "without the switch every row, 42 a plain row";
  }
}

TEST_F(RewardPaneTest, OffTheMeslinChannelsTaskFortyTwoNeverShowsAndNoOtherRowIsLost) {
  channel("apple");
  task(42, 9);
  task(3, 1);
  auto m = model("[]");
  m->showEvaluation = true;
  RewardPaneDelegate source(m, false);
  source.updateItems();
  EXPECT_EQ(cells(source), std::vector<int>{3});
  // With task 42 gone from the table, the first row is an ordinary one. Dropping the first row
  // without looking at its id would lose task 3.
  DBTableBase<VipTaskPrototype, int>::clear();
  task(3, 1);
  source.updateItems();
  EXPECT_EQ(cells(source), std::vector<int>{3}) << "row 0 is not 42: kept";
  DBTableBase<VipTaskPrototype, int>::clear();
  // An empty table leaves nothing to take away: one hidden row subtracted from zero rows would
  // give −1.
  source.updateItems();
  engine::Retained<engine::CellList> list(engine::CellList::create(&source, engine::Size(600, 600)));
  EXPECT_EQ(source.cellCount(list.get()), 0) << "never negative";
  list->setSource(nullptr);
}

TEST_F(RewardPaneTest, ARewardRowShowsItsStateAndIconOnlyWhenTheNameIsPlain) {
  texts(R"({"1": {"stringId": "viptaskname3", "zh": "Road warden"}, "2": {"stringId": "viptaskgoal3", "zh": "Pass 103"},
            "3": {"stringId": "viptaskdescription3", "zh": "Clear it"}})");
  task(3, 1);
  auto m = model(R"([{"taskId": 3, "status": 0}])");
  engine::Retained<StoreRewardItem> done(StoreRewardItem::make(*DBTableBase<VipTaskPrototype, int>::findByID(3), m));
  EXPECT_EQ(text(named(done.get(), "_name")), "Road warden");
  EXPECT_EQ(text(named(done.get(), "_desc")), "Clear it");
  // The goal node holds two labels: tag 1 for a task still open and tag 2 for one that is done.
  // Exactly one fits the state, and here it is the second.
  EXPECT_FALSE(shown(named(done.get(), "_goal")->childByTag(1)));
  EXPECT_TRUE(shown(named(done.get(), "_goal")->childByTag(2)));
  EXPECT_EQ(text(named(done.get(), "_goal")->childByTag(2)), "Pass 103");
  EXPECT_TRUE(done->getButton()->isEnabled());
  EXPECT_FALSE(shown(named(done.get(), "_gotLabel")));
  // Made by hand and absent from the table. The model has no status for task 8 either, so the row
  // shows as open with its button disabled.
  VipTaskPrototype open;
  open.id = 8;
  open.taskicon = "../../secret";
  engine::Retained<StoreRewardItem> other(StoreRewardItem::make(open, m));
  EXPECT_FALSE(other->getButton()->isEnabled()) << "not done";
  EXPECT_TRUE(shown(named(other.get(), "_goal")->childByTag(1)));
  EXPECT_EQ(text(named(other.get(), "_name")), "viptaskname8") << "a missing key shows the key";

  // Once taken, the "got" label replaces both the button and the icon.
  auto takenModel = model(R"([{"taskId": 3, "status": 1}])");
  engine::Retained<StoreRewardItem> taken(
      StoreRewardItem::make(*DBTableBase<VipTaskPrototype, int>::findByID(3), takenModel));
  EXPECT_TRUE(shown(named(taken.get(), "_gotLabel")));
  EXPECT_FALSE(shown(taken->getButton()));
  EXPECT_FALSE(shown(named(taken.get(), "_icon")));
}

TEST_F(RewardPaneTest, TheAchievementScreenListsClaimsAndShowsTheDrops) {
  channel("ios_meslin");
  ItemPrototype gems;
  gems.itemName = "Item_Gem";
  DBTableBase<ItemPrototype, int>::addData(999998, gems);
  task(42, 9);
  task(2, 1);
  task(3, 2);
  // Must be scripted before the screen starts, since opening it sends the query and shows the
  // spinner at once. The body checked below decodes to data={"type":1}.
  reply("VipServlet", R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 2, "status": 0}]})");
  start(kSceneAchievement);
  EXPECT_TRUE(gm->isIndicatorActived());
  f.stepFrames(3);
  AchievementScene* screen = onStage<AchievementScene>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(gm->isIndicatorActived());
  ASSERT_NE(screen->table(), nullptr);
  EXPECT_EQ(screen->table()->cellCount(), 3) << "the rate-the-game row, 2 and 3";
  ASSERT_EQ(bodies("VipServlet"), std::vector<std::string>{"data=%7B%22type%22%3A1%7D"});

  std::vector<std::string> opened;
  // Records the addresses instead of opening them. The lambda refers to the local vector, which is
  // why TearDown clears the hook.
  engine::setOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
  EvaluationRewardItem* rate = allIn<EvaluationRewardItem>(screen).at(0);
  EXPECT_TRUE(shown(named(rate, "_evaluationButton")));
  EXPECT_FALSE(shown(named(rate, "_getButton")));
  // This reply gives task 42 the status 0, so after the click it counts as done and its reward can
  // be claimed.
  reply("VipServlet",
        R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 2, "status": 0}, {"taskId": 42, "status": 0}]})");
  rate->evaluationClicked(nullptr, 0);
  // Decodes to data={"type":3,"id":42}. The report to the server leaves within the click, even
  // though no page is opened.
  EXPECT_EQ(bodies("VipServlet").back(), "data=%7B%22type%22%3A3%2C%22id%22%3A42%7D");
  EXPECT_TRUE(opened.empty()) << "no store page configured";
  f.stepFrames(3);
  EXPECT_TRUE(screen->model()->hasDone(42));

  reply("VipServlet",
        R"({"errorCode": {"code": 0}, "vipTask": [{"taskId": 2, "status": 1}, {"taskId": 42, "status": 0}],
                          "role": {"coin": 60}, "drop": {"coin": 50, "gold": 0, "drop": []}})");
  // Looked up by its id, so the test does not lean on the order of the rows. The pointer serves
  // for this one click, because the reload after the claim replaces the rows.
  StoreRewardItem* claim = nullptr;
  for (StoreRewardItem* row : allIn<StoreRewardItem>(screen))
    if (row->taskId() == 2) claim = row;
  ASSERT_NE(claim, nullptr);
  claim->getClicked(nullptr, 0);
  EXPECT_EQ(bodies("VipServlet").back(), "data=%7B%22type%22%3A2%2C%22id%22%3A2%7D");
  EXPECT_TRUE(gm->isIndicatorActived());
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(User::Self()->coin, 60);
  EXPECT_TRUE(screen->model()->hasTakenReward(2));
  // The merge is done by now; the dialog for the dropped gems needs a few more frames to appear.
  f.stepFrames(3);
  EXPECT_FALSE(allIn<ConfirmDialog>(engine::Stage::shared().running()).empty()) << "the gems' dialog";

  reply("VipServlet", R"({"errorCode": {"code": 9, "desc": "nothing to claim"}})");
  claim = allIn<StoreRewardItem>(screen).at(0);  // the reload made the rows anew
  claim->getClicked(nullptr, 0);
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  // The gems' dialog was not confirmed and may still be up, so the refusal is searched for among
  // the boxes instead of being expected alone.
  std::vector<std::string> boxes = messages();
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "nothing to claim"), boxes.end());
}
