// The explore map on a small fixture: coordinates and camera, where the player starts, which objects are
// placed, the target ahead, forks, the walk's timing and the step request with its replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DBTableBase.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/ui/TextLabel.h"
#include "modes/explore/ExploreHudLayer.h"
#include "modes/explore/ExploreMapGeometry.h"
#include "modes/explore/ExploreScene.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"
#include "runtime/ErrorDialog.h"
#include "tests/classes/modes/explore/ExploreFixture.h"

using L = PvEMapLocation;

namespace {

using ExploreWalkTest = explore_test::ExploreFixture;
using explore_test::kStepUrl;
using explore_test::namesAt;

}  // namespace

// The four rows fit x = 32 * (6 + tx - ty) and y = 16 * (14 - tx - ty), with half tiles of 32 by
// 16 on a map of 8 by 6. Tile (4, 1) gives 32 * 9 = 288 and 16 * 9 = 144. Each point is also
// turned back into its tile, so the two conversions must stay inverse to each other.
TEST(ExploreMapGeometry, TilesPositionsAndTheCamera) {
  ExploreMapGeometry g({64, 32}, {8, 6});
  struct Case {
    L tile;
    engine::Point at;
  } cases[] = {{{0, 0}, {192, 224}}, {{1, 1}, {192, 192}}, {{4, 1}, {288, 144}}, {{7, 5}, {256, 32}}};
  for (const Case& c : cases) {
    engine::Point at = g.tileToPosition(c.tile);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
    EXPECT_EQ(g.positionToTile(at), c.tile);
  }
  // Object points use another scale: both axes count in tile heights of 32, and y runs up from the
  // bottom of a map 6 * 32 = 192 high. So 48 / 32 and (192 - 144) / 32 are both 1.5, cut to tile
  // (1, 1).
  EXPECT_EQ(g.objectToTile(48, 144), L(1, 1)) << "the point as the engine reports it";
  EXPECT_EQ(g.objectToTile(144, 80), L(4, 3));
  // Far from the edges the point is centred; near them the view stops at the map's border.
  ExploreMapGeometry wide({128, 64}, {40, 40});
  // The result is the offset of the map layer, half the screen minus the point. It is therefore
  // zero or negative in all three cases.
  engine::Point centred = wide.viewPointFor({1000, 900}, {640, 960});
  EXPECT_EQ(centred.x, 320 - 1000);
  EXPECT_EQ(centred.y, 480 - 900);
  engine::Point corner = wide.viewPointFor({10, 10}, {640, 960});
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
  engine::Point far = wide.viewPointFor({9000, 9000}, {640, 960});
  // The map is 5120 by 2560, so the point is first held to 4800 and 2080, half a screen short of
  // the far border. That gives -4480 and -1600; without the limit the view would show space beyond
  // the map.
  EXPECT_EQ(far.x, 320 - (40 * 128 - 320));
  EXPECT_EQ(far.y, 480 - (40 * 64 - 480));
}

// The stored orderId decides both the start tile and which objects still exist. Instance 10 is
// Start, 11 the gold on (4, 1) and 12 the item on (4, 3). An order of 12 therefore leaves out the
// gold and the item, while 0 and the unknown 55 keep both.
TEST_F(ExploreWalkTest, StartTileAndWhatIsPlaced) {
  struct Case {
    int orderId;
    L player;
    int stored;
  } cases[] = {{0, {1, 1}, 10}, {55, {1, 1}, 10}, {12, {4, 3}, 12}};
  for (const Case& c : cases) {
    ExploreScene* scene = open(7, c.orderId);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getPlayerLocation(), c.player) << c.orderId;
    EXPECT_EQ(User::Self()->orderId, c.stored) << "an unknown instance starts on Start and is written back";
    EXPECT_EQ(namesAt(scene, {1, 1}), (std::vector<std::string>{"Start", "Dialog_PreBattle"}))
        << "the start tile keeps its objects even behind the player";
    EXPECT_EQ(namesAt(scene, {5, 1}), (std::vector<std::string>{"Dialog_PreBattle", "Monster", "Dialog_AftBattle"}));
    EXPECT_EQ(scene->getBattleDialogId("Dialog_AftBattle", {5, 1}), 2);
    // Asking for a battle dialog on a tile that has none is an error of the caller and throws, so
    // no id comes back that could be taken for a real one.
    EXPECT_THROW(scene->getBattleDialogId("Dialog_AftBattle", {4, 1}), std::logic_error);
    bool fromItem = c.orderId == 12;
    EXPECT_EQ(namesAt(scene, {4, 1}).empty(), fromItem) << "gold lies behind the item";
    EXPECT_EQ(namesAt(scene, {4, 3}).empty(), fromItem) << "the player's own tile counts as used";
    EXPECT_TRUE(namesAt(scene, {2, 3}).empty()) << "a blank only carries its instance";
    EXPECT_EQ(scene->getDestinationLocation(), L(6, 1));
  }
}

// A map without a path graph still places its monsters. Their depth does not simply follow the
// row: (24, 25) has 25, but (24, 26) right beside it has 0.
TEST_F(ExploreWalkTest, MonstersOnACaveMapAndTheirDepth) {
  ExploreScene* scene = open(299, 0);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->pathGraph(), nullptr) << "caves have no path graph";
  struct Case {
    L tile;
    int z;
  } cases[] = {{{24, 25}, 25}, {{24, 26}, 0}, {{3, 29}, 0}, {{3, 12}, 12}};
  for (const Case& c : cases) {
    ExploreScene::ObjectList list = scene->getObjectsAtLocation(c.tile);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].node->z(), c.z) << c.tile.x << "," << c.tile.y;
  }
  auto* label = dynamic_cast<engine::TextLabel*>(scene->energyMarker()->childByTag(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "") << "a map that costs nothing shows no cost";
  // Map 7 costs 5 energy a step, which is why 4 is too little in the out-of-energy test.
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(open(7, 0)->energyMarker()->childByTag(1))->text(), "-5");
}

// The request goes out on the click, while the walk is only starting, so the reply must be
// scripted before goClicked. What the reply brings is checked after the stop.
TEST_F(ExploreWalkTest, GoWalksToTheNextObjectAndSendsTheStep) {
  ExploreScene* scene = open(7, 0);
  ASSERT_NE(scene, nullptr);
  f.stepFrames(2);
  reply(R"({"errorCode":{"code":0,"desc":""},"role":{"orderId":11,"energy":45},"drop":{"gold":50}})");
  scene->goClicked();
  ASSERT_EQ(steps(), 1u);
  // Compared as a whole string, so the order of the members counts as well as their values.
  EXPECT_EQ(lastBody(), "data=" + servletform::encodeValue(R"({"type":2,"mapId":7,"orderId":11})"));
  const auto& headers = http->requests().back().headers;
  EXPECT_NE(std::find(headers.begin(), headers.end(), "Accept-Encoding: gzip"), headers.end());
  EXPECT_TRUE(scene->isWalking());
  // From (1, 1) to (4, 1) at 0.275 s a tile; the 0.9 s stepped below are just enough to arrive.
  EXPECT_FLOAT_EQ(scene->lastWalkSeconds(), 0.825f) << "three tiles";
  EXPECT_FLOAT_EQ(scene->lastCameraSeconds(), 1.225f) << "the camera follows 0.4 s behind";

  f.stepFor(0.9f);
  EXPECT_EQ(scene->getPlayerLocation(), L(4, 1));
  EXPECT_FALSE(scene->isWalking());
  EXPECT_EQ(User::Self()->energy, 45);
  EXPECT_TRUE(scene->isConsumed(scene->getObjectsAtLocation({4, 1})[0].node.get()));
  EXPECT_EQ(scene->candidateDirections(), (std::vector<std::string>{"Right", "Down"}));
  // At a fork one direction is already selected, so go works without a choice. Here it is the
  // first candidate, "Right".
  EXPECT_TRUE(scene->arrow("Right")->isVisible() && scene->arrow("Right")->isSelected());
  EXPECT_TRUE(scene->arrow("Down")->isVisible() && !scene->arrow("Down")->isSelected());
  EXPECT_TRUE(scene->hudLayer()->button("_chooseButton")->isVisible());
  EXPECT_EQ(scene->lastStopInstance(), 11);

  // Choosing turns the fork towards "Down"; the walk leaves the fork and ends at the next one.
  scene->chooseClicked();
  EXPECT_TRUE(scene->arrow("Down")->isSelected());
  reply(R"({"errorCode":{"code":0,"desc":""},"role":{"orderId":12}})");
  scene->goClicked();
  // The fork on (4, 2) has no object, so the search looks past it and names 12 on (4, 3), although
  // the walk itself stops at the fork.
  EXPECT_NE(lastBody().find("12"), std::string::npos) << "the target is searched straight ahead";
  f.stepFor(1.0f);
  EXPECT_EQ(scene->getPlayerLocation(), L(4, 2)) << "a second fork ends the walk";
  EXPECT_EQ(scene->candidateDirections(), (std::vector<std::string>{"Down", "Left"}));
}

// The target is searched before anything is sent: with none to the left of the start, no request
// goes out and the message is there without a frame being stepped. Unlike a refused step, this
// marks the scene as stopped by an error.
TEST_F(ExploreWalkTest, NoTargetWithinFourTilesEndsTheMap) {
  ExploreScene* scene = open(7, 0);
  scene->arrowLeftClicked();
  EXPECT_EQ(steps(), 0u);
  ErrorDialog* box = messageBox(scene);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "map broken(1)");
  EXPECT_TRUE(scene->isStoppedByError());
}

TEST_F(ExploreWalkTest, TooLittleEnergyOpensTheOutOfEnergyBoxAndSendsNothing) {
  User::Self()->energy = 4;
  ExploreScene* scene = open(7, 0);
  scene->goClicked();
  f.stepFrames(2);
  EXPECT_EQ(steps(), 0u);
  EXPECT_EQ(onScreen<RunOutOfEnergy>().size(), 1u);
  EXPECT_FALSE(scene->isWalking());
}

// A refusal shows the text of the reply's desc, while a body that isn't JSON and a failed transfer
// both show "net down". Code 232 is no failure for the player: he is put on the tile of the
// orderId in the reply, instance 1 on (5, 1), without a message.
TEST_F(ExploreWalkTest, RepliesThatMoveThePlayerOrBackOrElsewhere) {
  struct Case {
    const char* name;
    std::string body;
    bool transferFails;
    L after;
    std::string message;
  } cases[] = {
      {"refused", R"({"errorCode":{"code":8,"desc":"no energy"}})", false, {1, 1}, "no energy"},
      {"not JSON", "<html>busy</html>", false, {1, 1}, "net down"},
      {"no transfer", "", true, {1, 1}, "net down"},
      {"elsewhere", R"({"errorCode":{"code":232,"desc":""},"role":{"orderId":1}})", false, {5, 1}, ""},
  };
  for (const Case& c : cases) {
    ExploreScene* scene = open(7, 0);
    f.stepFrames(2);
    testing_support::FakeHttp::Reply r;
    r.body = c.body;
    r.transferFails = c.transferFails;
    http->script(engine::HttpMethod::Post, kStepUrl, r);
    scene->goClicked();
    // Shorter than the walk of 0.825 s, so the reply arrives while the player is under way and the
    // walk has to be broken off.
    f.stepFor(0.2f);
    EXPECT_FALSE(scene->isAwaitingReply()) << c.name;
    ErrorDialog* box = messageBox(scene);
    if (c.message.empty()) {
      EXPECT_EQ(box, nullptr) << c.name;
    } else {
      ASSERT_NE(box, nullptr) << c.name;
      EXPECT_EQ(box->message(), c.message) << c.name;
      box->confirmClicked(nullptr, 0);
      f.stepFrames(2);
    }
    EXPECT_EQ(scene->getPlayerLocation(), c.after) << c.name;
    // None of these replies ends the map, in contrast to the "map broken" messages.
    EXPECT_FALSE(scene->isStoppedByError()) << c.name;
  }
}

// In a resync an orderId of 0 means the map is finished, whereas a map opened with 0 begins on
// Start. After 0.2 s the player can't have walked to the end, so the arrival comes from the reply
// alone.
TEST_F(ExploreWalkTest, ResyncToTheEndFinishesTheMap) {
  ExploreScene* scene = open(7, 0);
  f.stepFrames(2);
  reply(R"({"errorCode":{"code":232,"desc":""},"role":{"orderId":0}})");
  scene->goClicked();
  f.stepFor(0.2f);
  EXPECT_TRUE(scene->hasArrivedDestination());
}

// The reply is held back until after the walk of 0.825 s. The stop can't be handled without it, so
// the scene still counts as walking and asks again from the "retry" timer.
TEST_F(ExploreWalkTest, AStopWithoutItsReplyRetriesOnceASecond) {
  ExploreScene* scene = open(7, 0);
  f.stepFrames(2);
  reply(R"({"errorCode":{"code":0,"desc":""},"drop":{"gold":5}})", 100);
  scene->goClicked();
  f.stepFor(0.9f);
  EXPECT_TRUE(scene->isWalking()) << "arrived, but the reply is still missing";
  // Reports the stop twice more while the reply is missing: repeated calls must leave the timer
  // waiting and not handle the stop early.
  scene->whenPlayerStopped(true);
  scene->whenPlayerStopped(true);
  EXPECT_TRUE(scene->hasTimer("retry"));
  f.stepFor(1.6f);
  EXPECT_FALSE(scene->isAwaitingReply());
  EXPECT_FALSE(scene->isWalking());
  // Right and Down at (4, 1) show that the late reply led to the same full stop as one in time.
  EXPECT_EQ(scene->candidateDirections().size(), 2u);
}
