// The result dialog's lineup and follow buttons against the local server's demo world over loopback, the
// veteran role looking at and following the demo role.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>

#include "base/NodeUtil.h"
#include "battle/BattleScore.h"
#include "data/User.h"
#include "devserver/World.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/ui/TapItem.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "runtime/ErrorDialog.h"
#include "runtime/HintDialog.h"
#include "social/FriendCheckScene.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/FriendsModel.h"
#include "social/SocialHandler.h"
#include "tests/classes/net/ChannelFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/support/LoopbackServer.h"

using devserver::LogQuery;

namespace {

// Item id of the bag row that pays for a look in the item test.
constexpr int kEyeItem = 100012;

// The data folder is found from the source tree, so the tests do not depend on the directory they
// are started in.
devserver::ServerOptions demoOptions() {
  devserver::ServerOptions options;
  options.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
  return options;
}

// Gives every test its own demo server, a real transport and a logged-in socket. Replies arrive
// over a real connection, so tests step frames through waitFor before they check anything, and
// they read or change the server's world only inside run().
class BattleScoreRoad : public ManagerFixture {
 protected:
  // The order matters: logIn needs the transport and the base address, and the socket login needs
  // the session that logIn returns.
  void SetUp() override {
    ManagerFixture::SetUp();
    texts(R"({"1": {"stringId": "msg_4", "zh": "Sent."}, "2": {"stringId": "msg_2", "zh": "offline"}})");
    engine::HttpService::shared().setTransport(std::make_unique<engine::CurlTransport>());
    server = std::make_unique<testing_support::LoopbackServer>(demoOptions());
    HttpHost::Host()->setBaseAddress(server->url("/zone/1"));
    // Role ids up to 100000 are NPCs to the client: the opponent is a player seeded from the demo role.
    server->server().run([this](devserver::World& w) {
      bool fromTemplate = false;
      w.createRole(foe, 1, "demo", &fromTemplate);
    });
    std::string veteran;
    // Besides the role id, this fills veteran with the session string that the socket login passes
    // on below.
    self = logIn("veteran", &veteran);
    User::Self()->zoneId = 1;
    // An empty friend list makes the foe a stranger. As a friend he would be looked at for free
    // and his result would have no follow button.
    FriendsModel::share()->reset(Json::Value(Json::arrayValue));
    SocialHandler::share();
    start(kSceneSetting);
    WebSocketDelegate::share()->init(server->url("/zone/1"));
    WebSocketDelegate::share()->login(veteran);
    // The socket opens over several frames. A failure here is fatal, so gtest skips the test body
    // but still runs TearDown.
    ASSERT_TRUE(waitFor([] { return WebSocketDelegate::share()->state() == WebSocketDelegate::kStateOpen; }));
  }
  // The client closes its socket before the server goes away, and the base fixture is taken down
  // last. The null check covers a SetUp that stopped before the server was made.
  void TearDown() override {
    WebSocketDelegate::share()->close();
    if (server) server->stop();
    ManagerFixture::TearDown();
  }

  // Logs the channel account in over the zone servlet; its role id, and its session when asked.
  std::int64_t logIn(const std::string& uid, std::string* sessionOut = nullptr) {
    Json::Value reply;
    engine::HttpCall* call = engine::HttpCall::create();
    call->setUrl(HttpHost::Host()->make("PlatLoginServlet", false));
    call->setMethod(engine::HttpMethod::Post);
    call->setBody("uid=" + uid + "&token=" + uid + "-token");
    bool done = false;
    // The callback writes into locals of this function, so the frames below are stepped until it
    // has run.
    call->setCallback(nullptr, [&](engine::HttpService*, const engine::HttpResult& r) {
      Json::Reader().parse(r.bodyText(), reply);
      done = true;
    });
    engine::HttpService::shared().send(call);
    EXPECT_TRUE(f.stepUntilReal([&] { return done; }, 20, 0.001f));
    // A refused login has no session string; the whole reply is printed to show why.
    EXPECT_TRUE(reply["gsessionId"].isString()) << reply.toStyledString();
    if (sessionOut) *sessionOut = reply["gsessionId"].asString();
    return reply["userId"].asInt64();
  }
  // Steps frames until the condition holds and gives false when the limit runs out, so callers
  // wrap it in ASSERT_TRUE.
  bool waitFor(const std::function<bool()>& done) { return f.stepUntilReal(done, 30, 0.001f); }
  // Builds a won ladder result against the foe. The record's serverId 1 equals the zoneId set in
  // SetUp, so the buttons treat him as a player of the same zone. The dialog joins the running
  // scene.
  BattleScore* result() {
    RobPlayer record(parse(R"({"roleName": "Demo", "level": 5, "serverId": 1})"));
    BattleScore* score =
        BattleScore::make(BattleScore::kLadder, PvEServerResponse(parse(R"({"fightMsg": {"isWin": 1}})")),
                          static_cast<int>(foe), nullptr, record);
    EXPECT_TRUE(score);
    if (score) engine::Stage::shared().running()->addChild(score);
    return score;
  }
  // Presses the pay-to-look dialog's button of the tag.
  void choose(BattleScore* score, int tag) {
    // The walk does not stop at a match, so the guards on confirm and button keep the first one
    // found.
    FriendUseEyeConfirm* confirm = nullptr;
    engine::Node* button = nullptr;
    forEachInTree(score, [&](engine::Node* n) {
      if (!confirm) confirm = dynamic_cast<FriendUseEyeConfirm*>(n);
    });
    ASSERT_TRUE(confirm);
    // Only the confirm dialog's own subtree is searched, and only tap items count, since another
    // kind of node may carry the same tag.
    forEachInTree(confirm, [&](engine::Node* n) {
      if (!button && dynamic_cast<engine::TapItem*>(n) && n->tag() == tag) button = n;
    });
    ASSERT_TRUE(button);
    confirm->onClickedButton(button);
  }
  // Reads the balance in the server's world, not the client's copy in User, so a test can compare
  // the two.
  std::int64_t gems() {
    std::int64_t id = self;
    return server->server().run([&](devserver::World& w) { return w.player(id)->roleInt("coin"); });
  }

  NetworkSwitch network;
  std::unique_ptr<testing_support::LoopbackServer> server;
  std::int64_t foe = 200001;
  // Stays 0 until logIn fills it in SetUp.
  std::int64_t self = 0;
};

}  // namespace

// A stranger's lineup costs 5 gems. The spend has to show on both sides, and the viewer has to
// receive the cards together with the name and level from the record.
TEST_F(BattleScoreRoad, ALookPaidWithGemsHandsTheLineupToTheViewer) {
  const std::int64_t before = gems();
  BattleScore* score = result();
  ASSERT_TRUE(score);
  score->observeClicked(nullptr);
  choose(score, FriendUseEyeConfirm::kPayTag);
  ASSERT_TRUE(waitFor([&] { return topTag() == kSceneFriendCheck; }));
  EXPECT_EQ(gems(), before - 5);
  EXPECT_EQ(User::Self()->coin, gems()) << "the player object shows the spend";
  EXPECT_FALSE(FriendCheckScene::playerDetailedInfo().getCards().empty());
  // The zone prefix comes from the record's serverId: 1 gives "1区 " before the name.
  EXPECT_EQ(FriendCheckScene::playerName(), "1区 Demo");
  EXPECT_EQ(FriendCheckScene::playerLevel(), 5);
  auto sent = server->log().find(LogQuery::forSocket("CSQ_GetPlayerDetail"));
  ASSERT_EQ(sent.size(), 1u);
  // Type 1 is the paid look; a friend's free look sends 0. Paying with gems leaves codec out,
  // while paying with the item sends 1.
  EXPECT_EQ(sent[0].json["type"], 1);
  EXPECT_FALSE(sent[0].codec.has_value());
}

// Looks twice from the same dialog, first with no item in the bag and then with exactly one.
TEST_F(BattleScoreRoad, ALookPaidWithTheEyeItemSpendsOneAndAnEmptyBagIsRefused) {
  BattleScore* score = result();
  ASSERT_TRUE(score);
  score->observeClicked(nullptr);
  choose(score, FriendUseEyeConfirm::kItemTag);
  ASSERT_TRUE(waitFor([&] { return !onScreen<ErrorDialog>().empty(); }));
  // The refusal leaves the scene underneath in place: no viewer was opened.
  EXPECT_EQ(topTag(), kSceneSetting);
  std::int64_t id = self;
  // The item is put straight into the server's world under key 9001, and the next look is answered
  // from there.
  server->server().run([&](devserver::World& w) {
    Json::Value eyes(Json::objectValue);
    eyes["id"] = 9001;
    eyes["itemId"] = kEyeItem;
    eyes["itemNum"] = 1;
    w.player(id)->keyed["item"][9001] = eyes;
  });
  score->observeClicked(nullptr);
  choose(score, FriendUseEyeConfirm::kItemTag);
  ASSERT_TRUE(waitFor([&] { return topTag() == kSceneFriendCheck; }));
  // Spending the last one removes the whole row instead of leaving it with a count of 0.
  EXPECT_EQ(server->server().run([&](devserver::World& w) { return w.player(id)->keyed["item"].count(9001); }), 0u);
  auto sent = server->log().find(LogQuery::forSocket("CSQ_GetPlayerDetail"));
  // Two requests are logged because the refused look was sent to the server as well; the
  // successful one is the second.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].codec, 1);
}

// Follows once from one side, then again after the foe follows back, and only the second time does
// he enter the friend list.
TEST_F(BattleScoreRoad, FollowingTipsAndAMutualFollowListsTheFriend) {
  BattleScore* score = result();
  ASSERT_TRUE(score);
  score->addFriendClicked(nullptr);
  ASSERT_TRUE(waitFor([&] {
    bool tipped = false;
    forEachInTree(score, [&](engine::Node* n) { tipped = tipped || dynamic_cast<HintDialog*>(n); });
    return tipped;
  }));
  // A one-sided follow is stored on the server but does not make a friend.
  EXPECT_FALSE(FriendsModel::share()->friends().getById(foe));
  std::int64_t me = self, them = foe;
  EXPECT_TRUE(server->server().run([&](devserver::World& w) { return w.player(me)->follows.count(them) == 1; }));
  // The foe's follow is written directly into the world, so the next click completes the pair.
  server->server().run([&](devserver::World& w) { w.player(them)->follows[me] = 1; });
  score->addFriendClicked(nullptr);
  ASSERT_TRUE(waitFor([&] { return FriendsModel::share()->friends().getById(foe) != nullptr; }));
  // a friend looks for free
  BattleScore* again = result();
  // This dialog was built after the friendship began, so it has no follow button to show.
  EXPECT_FALSE(again->member("_tianjia")->isVisible());
  // No choose() follows, because a friend's lineup opens without the pay dialog.
  again->observeClicked(nullptr);
  ASSERT_TRUE(waitFor([&] { return topTag() == kSceneFriendCheck; }));
  auto sent = server->log().find(LogQuery::forSocket("CSQ_GetPlayerDetail"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json["type"], 0);
}
