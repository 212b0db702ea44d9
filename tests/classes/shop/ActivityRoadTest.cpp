// The competition claim and the red envelope against the local server's demo world, on its hand-set clock.
#include <fstream>
#include <iterator>
#include <string>

#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "engine/scene/Stage.h"
#include "runtime/ConfirmDialog.h"
#include "shop/LevelCompetitionActivity.h"
#include "shop/RankCompetitionModel.h"
#include "shop/RedBagActivity.h"
#include "tests/classes/modes/ChannelRoad.h"

namespace {

// Client and server have to agree on the activity windows, so the client's table is filled from
// the very file in the server's data folder. The scene starts last, after the player's role and
// flags are in place, and the tests push their panes over it.
struct ActivityRoad : ChannelRoad {
  void SetUp() override {
    ChannelRoad::SetUp();
    std::ifstream in(std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data/zonetables/1/r_activity.json");
    Json::Value rows = parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    for (const Json::Value& row : rows)
      DBTableBase<ActivityPrototype, int>::addData(row["iD"].asInt(), *ActivityPrototype::createByJson(row));
    DBTableBase<ItemPrototype, int>::addData(999998, ItemPrototype());
    // The client plays the server's veteran, with the server's reward flags.
    const Json::Value flags =
        server->server().run([id = role](devserver::World& w) { return w.player(id)->role["operatingReward"]; });
    Json::Value merged = parse(R"({"role": {}})");
    merged["role"]["roleId"] = Json::Int64(role);
    merged["role"]["operatingReward"] = flags;
    User::Self()->LoadFromJson(merged);
    start(kSceneSetting);
  }
  void TearDown() override {
    // The prize dialogs are confirmed, so their queues finish and go.
    for (int shown = 0; shown < 8; ++shown) {
      engine::Scene* running = engine::Stage::shared().running();
      ConfirmDialog* dialog = nullptr;
      for (engine::Node* child : running ? running->children() : std::vector<engine::Node*>())
        if (!dialog) dialog = dynamic_cast<ConfirmDialog*>(child);
      if (!dialog) break;
      dialog->confirmClicked(nullptr, 0);
      f.stepFrames(2);
    }
    DBTableBase<ActivityPrototype, int>::clear();
    DBTableBase<ItemPrototype, int>::clear();
    ChannelRoad::TearDown();
  }
  template <class Pane>
  Pane* open(int sceneId) {
    // Pushed without a transition, so that the pane's scene is the running one when it is searched
    // after three frames.
    gm->pushSceneWithID(sceneId, kTransitionNone);
    f.stepFrames(3);
    return onStageOf<Pane>();
  }
  // Looks at the direct children of the running scene only, and gives null when there is no scene
  // or no such pane.
  template <class Pane>
  static Pane* onStageOf() {
    engine::Scene* running = engine::Stage::shared().running();
    for (engine::Node* child : running ? running->children() : std::vector<engine::Node*>())
      if (auto* pane = dynamic_cast<Pane*>(child)) return pane;
    return nullptr;
  }
  // Reads the balance from the server's own world, so a test can tell a real credit from a number
  // that changed only in the client.
  int serverCoin() {
    return server->server().run([id = role](devserver::World& w) { return w.player(id)->roleInt("coin"); });
  }
};

}  // namespace

TEST_F(ActivityRoad, TheLevelPrizeIsClaimedOnceFromThePane) {
  // Listening starts before the pane opens, since its query goes out at once and the reply must
  // not be missed.
  listen({notification::kQueryLevelRanks, notification::kLevelRankReward, notification::kLevelRankRewardFailed});
  auto* pane = open<LevelCompetitionActivity>(kSceneLevelCompetition);
  ASSERT_NE(pane, nullptr);
  waitFor(notification::kQueryLevelRanks, 1);
  EXPECT_GT(pane->model()->levelRank(), 0);
  EXPECT_TRUE(pane->model()->hasLevelRankReward());
  const int coin = serverCoin();
  pane->getRewardClicked(nullptr);
  waitFor(notification::kLevelRankReward, 1);
  EXPECT_GT(serverCoin(), coin);
  // The client takes over the server's balance, so the two must be equal after the reply, whatever
  // the size of the prize.
  EXPECT_EQ(User::Self()->coin, serverCoin());
  EXPECT_FALSE(pane->model()->hasLevelRankReward());
  // The model is asked directly, past the pane's button, so the second claim reaches the server,
  // which has to refuse it.
  pane->model()->getLevelRankReward();
  waitFor(notification::kLevelRankRewardFailed, 1);
}

TEST_F(ActivityRoad, TheEnvelopeBringsItsGemsAndClosesOnTheServerToo) {
  auto* pane = open<RedBagActivity>(kSceneRedBag);
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(pane->claimable());
  const int coin = serverCoin();
  pane->redEnvelopeClicked(nullptr, 0);
  // The busy indicator goes away when the reply has been handled, so waiting for it comes before
  // the balances are compared.
  ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
  // The envelope holds 88, and both sides are checked against the balance read before the click:
  // the server credited it once and the client merged the same total.
  EXPECT_EQ(serverCoin(), coin + 88);
  EXPECT_EQ(User::Self()->coin, coin + 88);
  EXPECT_FALSE(pane->claimable()) << "the merged flag";
}
