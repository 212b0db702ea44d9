// The tower screen's four replies against the local server's demo world over loopback, as the veteran (VIP 3:
// two resets a day; one free revival, then 30 gems each): what each leaves in the player, the counters and
// the buttons, against what the server holds.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "data/User.h"
#include "devserver/World.h"
#include "engine/ui/TapItem.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "tests/classes/RoadFaults.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/classes/net/ChannelFixture.h"

namespace {

using Tower = GeocentricAdventureScene;

constexpr int kResets = 6;
constexpr int kRevivals = 8;
constexpr int kBoxItem = 100001;  // three of them in the golden box

// What the tower changes of a player, as one side holds it.
struct Held {
  int coin = 0;
  int gold = 0;
  int resetsUsed = 0;
  int revivalsUsed = 0;
  int boxItems = 0;
  bool operator==(const Held& o) const {
    return coin == o.coin && gold == o.gold && resetsUsed == o.resetsUsed && revivalsUsed == o.revivalsUsed &&
           boxItems == o.boxItems;
  }
};

std::ostream& operator<<(std::ostream& out, const Held& h) {
  return out << "{coin " << h.coin << ", gold " << h.gold << ", resets " << h.resetsUsed << ", revivals "
             << h.revivalsUsed << ", items " << h.boxItems << "}";
}

// The gem and item events of the bus with their reasons; inert once the test is over (the bus keeps it).
class BusLog : public GameEventListener {
 public:
  explicit BusLog(std::shared_ptr<std::vector<std::string>> log) : _log(std::move(log)) {}
  void onConsumeGem(int amount, const char* reason) override { note("gems -" + std::to_string(amount), reason); }
  void onGetItem(int itemId, int count, const char* reason) override {
    if (itemId == kBoxItem) note("item +" + std::to_string(count), reason);
  }

 private:
  void note(const std::string& what, const char* reason) {
    if (_log.use_count() > 1) _log->push_back(what + " " + reason);
  }
  std::shared_ptr<std::vector<std::string>> _log;
};

class TowerRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    GameEventManager::shared()->addListenner(new BusLog(bus));
    WebSocketDelegate* ws = WebSocketDelegate::share();
    ws->init(server->url("/zone/1"));
    ws->login(HttpHost::Host()->sessionId());
  }
  void TearDown() override {
    bus.reset();
    WebSocketDelegate::share()->close();
    VeteranWorld::TearDown();
    // The resets and revivals used stay with the veteran.
    User::Self()->clear();
    Tower::clearTowerState();
  }

  Held onServer() {
    std::int64_t id = role;
    return server->server().run([id](devserver::World& w) {
      devserver::PlayerState& p = *w.player(id);
      Held h;
      h.coin = static_cast<int>(p.roleInt("coin"));
      h.gold = static_cast<int>(p.roleInt("gold"));
      auto& limits = p.keyed["limit"];
      h.resetsUsed = limits.count(kResets) ? limits[kResets]["count"].asInt() : 0;
      h.revivalsUsed = limits.count(kRevivals) ? limits[kRevivals]["count"].asInt() : 0;
      for (const auto& [uid, item] : p.keyed["item"])
        if (item["itemId"].asInt() == kBoxItem) h.boxItems += item["itemNum"].asInt();
      return h;
    });
  }
  static Held onClient() {
    const User& user = *User::Self();
    Held h{user.coin, user.gold, user.getLimits(kResets), user.getLimits(kRevivals), 0};
    for (const Item& item : user.getItems())
      if (item.itemId == kBoxItem) h.boxItems += item.itemNum;
    return h;
  }
  // Waits for the screen's request to be answered and drawn.
  void awaitReply() {
    ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
    f.step();
  }
  // A channel request sent here; its reply data, merged into the player as the pre-battle screen does.
  Json::Value ask(const char* type, const Json::Value& data) {
    Json::Value reply;
    bool answered = false;
    JsonRequest* request = JsonRequest::create();
    request->setType(type);
    request->setCodec(1);
    request->setData(data);
    request->setResponseCallback([&](WebSocketDelegate*, JsonResponse* response) {
      EXPECT_EQ(response->getErrCode(), 0) << type << " " << response->getErrMsg();
      reply = response->getData();
      answered = true;
    });
    WebSocketDelegate::share()->sendJsonRequest(request);
    EXPECT_TRUE(f.stepUntilReal([&] { return answered; }, 20, 0.001f)) << type;
    User::Self()->LoadFromJson(reply);
    return reply;
  }
  // Fights the floors left with the first hero against each floor's first team.
  void fightTheRest() {
    for (int checkPoint = Tower::_currentCheckPoint; checkPoint < Tower::kLastCheckPoint; ++checkPoint) {
      Json::Value data(Json::objectValue);
      data["floorId"] = checkPoint - 1;
      data["teamId"] = Tower::floorOf(checkPoint)["team1"];
      for (int site : {1, 0, 0, 0, 0, 0}) data["formation"].append(site);
      ASSERT_TRUE(ask("CSQ_TowerFight", data)["fightMsg"].isObject()) << checkPoint;
    }
  }
  // A run started anew on the server with five of the veteran's heroes, then the screen shown again.
  void startARun() {
    Json::Value data(Json::objectValue);
    data["type"] = 1;
    for (int uid : {1, 2, 3, 4, 8, -1, -1, -1, -1, -1, -1, -1, -1}) data["formation"].append(uid);
    ask("CSQ_InitTower", data);
    Tower::s_sharedInstance->onEnterTransitionFinished();
    awaitReply();
  }
  void expectHeldAlike(const char* after) { EXPECT_EQ(onClient(), onServer()) << after; }

  NetworkSwitch network;
  std::shared_ptr<std::vector<std::string>> bus = std::make_shared<std::vector<std::string>>();
};

}  // namespace

TEST_F(TowerRoad, EachReplyReachesThePlayerAndTheCountersAndButtonsFollowIt) {
  start(kSceneGeocentricAdventure);
  awaitReply();
  ASSERT_NE(Tower::s_sharedInstance, nullptr);
  ASSERT_EQ(Tower::_currentCheckPoint, 2) << "a run under way";
  expectHeldAlike("entering");
  EXPECT_EQ(text(Tower::_resetNumCount), "2");
  EXPECT_EQ(text(Tower::_revivalNumFreeCount), "1");
  EXPECT_TRUE(Tower::_resetButton->isEnabled());
  EXPECT_TRUE(Tower::_reviveButton->isEnabled());

  // The free revival, then a paid one: the counter goes below zero and the gems go at once.
  const int gems = User::Self()->coin;
  Tower::s_sharedInstance->confirmRevival();
  awaitReply();
  expectHeldAlike("the free revival");
  EXPECT_EQ(text(Tower::_revivalNumFreeCount), "0");
  EXPECT_EQ(User::Self()->coin, gems);
  Tower::s_sharedInstance->confirmRevival();
  awaitReply();
  expectHeldAlike("a paid revival");
  EXPECT_EQ(text(Tower::_revivalNumFreeCount), "-1");
  EXPECT_EQ(User::Self()->coin, gems - 30);

  // Every floor passed (one star each, 15 in all): the golden box waits; taking it brings its gold, gems and
  // items at once and shows them.
  fightTheRest();
  Tower::s_sharedInstance->onEnterTransitionFinished();
  awaitReply();
  ASSERT_EQ(Tower::_currentCheckPoint, 17);
  EXPECT_TRUE(Tower::_goldenBox->isVisible());
  EXPECT_TRUE(Tower::_goldenBox->isEnabled());
  const Held before = onClient();
  Tower::s_sharedInstance->onClickBox(nullptr);
  awaitReply();
  expectHeldAlike("the prize");
  EXPECT_EQ(onClient().gold, before.gold + 3000);
  EXPECT_EQ(onClient().coin, before.coin + 30);
  EXPECT_EQ(onClient().boxItems, before.boxItems + 3);
  EXPECT_TRUE(Tower::_hasBoxLabel->isVisible());
  for (engine::TapItem* box : {Tower::_goldenBox, Tower::_silverBox, Tower::_bronzeBox}) EXPECT_FALSE(box->isEnabled());
  EXPECT_NE(awaitOnTop<ConfirmDialog>(), nullptr) << "the drops shown, one by one";
  EXPECT_EQ(*bus, (std::vector<std::string>{"gems -30 地心探险复活", "item +3 地心探险宝箱"}));

  // Each reset counts at once: the empty run shows one left, the next run's reset button is on; after the
  // second none is left and the next run's button is off.
  Tower::s_sharedInstance->confirmReset();
  awaitReply();
  expectHeldAlike("the first reset");
  EXPECT_EQ(Tower::_currentCheckPoint, 1);
  EXPECT_EQ(text(Tower::_resetNumCount), "1");
  EXPECT_FALSE(Tower::_resetButton->isEnabled()) << "no run to reset";
  startARun();
  ASSERT_EQ(Tower::_currentCheckPoint, 2);
  EXPECT_TRUE(Tower::_resetButton->isEnabled());
  Tower::s_sharedInstance->confirmReset();
  awaitReply();
  expectHeldAlike("the second reset");
  EXPECT_EQ(text(Tower::_resetNumCount), "0");
  startARun();
  EXPECT_EQ(text(Tower::_resetNumCount), "0");
  EXPECT_FALSE(Tower::_resetButton->isEnabled());
}

TEST_F(TowerRoad, EveryChannelFaultOfARevivalEndsCleanly) {
  start(kSceneGeocentricAdventure);
  awaitReply();
  ASSERT_NE(Tower::s_sharedInstance, nullptr);
  road_faults::Road road = road_faults::overTheChannel("CSQ_TowerRevival");
  road.post = [] { Tower::s_sharedInstance->confirmRevival(); };
  road.fields = [] {
    return "free revivals " + std::to_string(Tower::s_revivalFreeCount) + " shown " + text(Tower::_revivalNumFreeCount);
  };
  road.role = role;
  road_faults::run(f, *server, road);
  expectHeldAlike("the free revival of the whole reply");
  EXPECT_EQ(text(Tower::_revivalNumFreeCount), "0");
}
