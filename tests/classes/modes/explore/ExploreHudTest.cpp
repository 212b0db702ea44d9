// The explore HUD and its dialogs: bars, locks, the opening map's buttons, the hero rotation, the box
// callback, the items list with its use request, and the quit request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/Timelines.h"
#include "engine/ui/TextLabel.h"
#include "modes/explore/ExploreHudItemsDialog.h"
#include "modes/explore/ExploreHudQuitDialog.h"
#include "net/ServletForm.h"
#include "runtime/HintDialog.h"
#include "tests/classes/modes/explore/ExploreFixture.h"

namespace {

using ExploreHudTest = explore_test::ExploreFixture;

constexpr const char* kItemUrl = "http://zone.test/UseItemServlet";

// Searches the direct children alone and returns the first match or null, so a dialog nested
// deeper is not found.
template <class T>
T* childOf(engine::Node* parent) {
  for (engine::Node* child : parent->children())
    if (auto* t = dynamic_cast<T*>(child)) return t;
  return nullptr;
}

}  // namespace

TEST_F(ExploreHudTest, BarsFollowTheEnergyAndTheLevels) {
  ExploreHudLayer* hud = open(8, 0)->hudLayer();
  ASSERT_NE(hud->redBar(), nullptr);
  // The red bar gets 30 of 120, so 25 percent. The green bar gets 200 of 120 and is held at 100,
  // and the experience bar gets 50 of 100.
  hud->updateHudContent(100, 5, 0, 0, 30, 120, 200, 120, 50, 100);
  f.stepFor(0.5f);
  EXPECT_FLOAT_EQ(hud->redBar()->percentage(), 25);
  EXPECT_FLOAT_EQ(hud->greenBar()->percentage(), 100) << "above the maximum shows full";
  EXPECT_FLOAT_EQ(hud->expBar()->percentage(), 50);
  // The level rises from 5 to 7 and the new experience is 10 of 100. The bar does not fall from 50
  // to 10 but fills up and starts again for the levels gained, so shortly after the start it is
  // already below 50.
  hud->updateHudContent(100, 7, 0, 0, 30, 0, 0, 120, 10, 100);
  f.stepFor(0.45f);
  EXPECT_LT(hud->expBar()->percentage(), 50) << "the first level filled and started again";
  f.stepFor(1.0f);
  EXPECT_FLOAT_EQ(hud->expBar()->percentage(), 10);
  // A maximum of 0 shows a full bar, which also avoids a division by zero.
  EXPECT_FLOAT_EQ(hud->redBar()->percentage(), 100) << "a zero maximum shows full";
}

// Three cases on nine buttons: level 5 on an ordinary map enables them all, level 1 leaves out the
// more and team buttons, and the opening map 100 keeps four whatever the level allows.
TEST_F(ExploreHudTest, LocksAndTheOpeningMapDecideTheButtons) {
  struct Case {
    int map;
    int level;
    std::vector<std::string> enabled;
  } cases[] = {
      {8,
       5,
       {"_goButton", "_homeButton", "_chooseButton", "_okButton", "_moreButton", "_quitButton", "_teamButton",
        "_mapButton", "_noticeMenuItem"}},
      {8,
       1,
       {"_goButton", "_homeButton", "_chooseButton", "_okButton", "_quitButton", "_mapButton", "_noticeMenuItem"}},
      {100, 5, {"_goButton", "_chooseButton", "_okButton", "_noticeMenuItem"}},
  };
  const char* const all[] = {"_goButton",   "_homeButton", "_chooseButton", "_okButton",      "_moreButton",
                             "_quitButton", "_teamButton", "_mapButton",    "_noticeMenuItem"};
  for (const Case& c : cases) {
    User::Self()->level = c.level;
    ExploreHudLayer* hud = open(c.map, 0)->hudLayer();
    hud->enableHudButtons();
    for (const char* name : all) {
      bool expected = std::find(c.enabled.begin(), c.enabled.end(), name) != c.enabled.end();
      EXPECT_EQ(hud->button(name)->isEnabled(), expected) << c.map << " level " << c.level << " " << name;
    }
    // Disabling ignores locks and map and turns off all nine buttons. On the opening map the home
    // button is hidden as well, not merely disabled.
    hud->disableHudButtons();
    for (const char* name : all) EXPECT_FALSE(hud->button(name)->isEnabled()) << name;
    EXPECT_EQ(hud->button("_homeButton")->isVisible(), c.map != 100);
  }
}

TEST_F(ExploreHudTest, RotatingGoesThroughTheFormationBySite) {
  // The cards arrive with sites 3, 1 and 2, so their order in the list differs from the order in
  // the formation.
  merge(R"({"card":[{"id":1,"cardId":500111,"fightPos":3,"modifyType":1},
                    {"id":2,"cardId":500211,"fightPos":1,"modifyType":1},
                    {"id":3,"cardId":500311,"fightPos":2,"modifyType":1}]})");
  ExploreScene* scene = open(8, 0);
  std::vector<int> sites;
  for (int i = 0; i < 4; ++i) {
    scene->rotateHeroClicked();
    sites.push_back(gm->getUserHudHeroPos());
  }
  // Starting from site 1, four clicks give 2, 3, 1 and 2: the rotation follows the sites and wraps
  // after the last. Following the card list would give another sequence.
  EXPECT_EQ(sites, (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(ExploreHudTest, ABoxCallbackRunsOnce) {
  ExploreHudLayer* hud = open(8, 0)->hudLayer();
  int runs = 0;
  hud->playTreasureBox("pickupbox1", CallbackHelper::create([&runs] { ++runs; }));
  f.stepFor(1.0f);
  EXPECT_EQ(runs, 1);
  // Runs the same timeline again without a new callback. The count must stay at 1, so the callback
  // has to be dropped after its first run.
  engine::Timelines::of(hud)->run("pickupbox1");
  f.stepFor(1.0f);
  EXPECT_EQ(runs, 1);
}

TEST_F(ExploreHudTest, TheItemsListUsesOneItemAtATime) {
  // Together with the energy item from the fixture, the player owns items of showtype 1, 2, 3 and
  // 0. The list keeps 1 and 3.
  item(R"({"iD": 100010, "itemName": "Item_AdvCrystal", "showtype": 2})");
  item(R"({"iD": 100014, "itemName": "Item_Torch", "showtype": 3})");
  item(R"({"iD": 100020, "itemName": "Item_Badge", "showtype": 0})");
  merge(
      R"({"item":[{"id":1,"itemId":100001,"itemNum":2,"modifyType":1},{"id":2,"itemId":100010,"itemNum":1,"modifyType":1},
                    {"id":3,"itemId":100014,"itemNum":1,"modifyType":1},{"id":4,"itemId":100020,"itemNum":1,"modifyType":1}]})");
  texts(R"({"1": {"stringId": "itemused100001", "zh": "energy up"}, "2": {"stringId": "error10", "zh": "used"}})");
  ExploreScene* scene = open(8, 0);
  scene->hudLayer()->popItemsUI();
  auto* dialog = childOf<ExploreHudItemsDialog>(scene->parent());
  ASSERT_NE(dialog, nullptr);
  std::vector<int> listed;
  for (const Item& i : dialog->items()) listed.push_back(i.itemId);
  EXPECT_EQ(listed, (std::vector<int>{100001, 100014}));
  // The HUD behind the list is disabled while the list is open.
  EXPECT_FALSE(scene->hudLayer()->button("_goButton")->isEnabled());

  testing_support::FakeHttp::Reply r;
  // The server's reply decides what remains: modifyType 2 removes the stack with id 1, although it
  // held two items and one was used.
  r.body = R"({"errorCode":{"code":0,"desc":""},"item":[{"id":1,"modifyType":2}]})";
  http->script(engine::HttpMethod::Post, kItemUrl, r);
  // The second call comes while the first request is still open and must not send another, or one
  // tap too many would use up two items.
  dialog->useItem(0);
  dialog->useItem(0);
  EXPECT_EQ(http->count(engine::HttpMethod::Post, kItemUrl), 1u);
  const auto& body = http->requests().back().body;
  // The request names the item by its table id 100001, not by the stack id 1, and is sent as an
  // encoded form field.
  EXPECT_EQ(std::string(body.begin(), body.end()), "data=" + servletform::encodeValue(R"({"id":100001,"num":1})"));
  f.stepFrames(3);
  EXPECT_FALSE(dialog->requestInFlight());
  auto* hint = childOf<HintDialog>(dialog);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(dialog->items().size(), 1u) << "the used-up stack leaves the list";

  // Closing the list must give the HUD its buttons back, or the player could no longer move.
  dialog->backClicked(nullptr);
  f.stepFrames(2);
  EXPECT_TRUE(scene->hudLayer()->button("_goButton")->isEnabled());
}

TEST_F(ExploreHudTest, QuittingAsksTheServerOnceAndStaysWhenRefused) {
  ExploreScene* scene = open(8, 0);
  scene->hudLayer()->quitClicked(nullptr);
  auto* dialog = childOf<ExploreHudQuitDialog>(scene->parent());
  ASSERT_NE(dialog, nullptr);
  testing_support::FakeHttp::Reply refused;
  refused.body = R"({"errorCode":{"code":9,"desc":"not now"}})";
  http->script(engine::HttpMethod::Post, explore_test::kStepUrl, refused);
  // Two clicks before the reply send one request.
  dialog->okClicked(nullptr, 0);
  dialog->okClicked(nullptr, 0);
  EXPECT_EQ(steps(), 1u);
  EXPECT_EQ(lastBody(), "data=" + servletform::encodeValue(R"({"type":3})"));
  // After a refusal the dialog and the explore scene stay, and the player can try again.
  f.stepFrames(3);
  EXPECT_NE(dialog->parent(), nullptr) << "a refusal keeps the dialog";
  EXPECT_EQ(topTag(), kSceneExplore);

  reply(R"({"errorCode":{"code":0,"desc":""},"role":{"orderId":0}})");
  // This click sends a new request, which works only if the refusal has released the guard against
  // double clicks. On success the scene changes.
  dialog->okClicked(nullptr, 0);
  f.stepFor(1.0f);
  EXPECT_EQ(topTag(), kSceneWorldMap) << "a campaign map quits to the world map";
}
