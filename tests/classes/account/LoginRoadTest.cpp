// The login road end to end against the local server: from a cold start to the first game scene, the phases
// the event bus hears, the return to login and a second round.
#include <gtest/gtest.h>

#include <filesystem>

#include "account/LoginScene.h"
#include "data/LocalUserInfo.h"
#include "data/PrototypeLoader.h"
#include "data/User.h"
#include "data/ZonePrototype.h"
#include "engine/layout/Timelines.h"
#include "engine/services/Settings.h"
#include "engine/ui/TextLabel.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "runtime/TutorialConfig.h"
#include "shop/ContinueRewardLayer.h"
#include "tests/classes/account/LoginWorld.h"

namespace {

// The order counts, since whole lists are compared. The two platform login phases stand at
// positions 1 and 2, where the test of the returning player cuts them out.
const std::vector<std::string> kFirstLoginPhases = {
    "getZoneList",       "platformLoginBegin", "platformLoginSuccessed", "loginBegin",      "loginSuccessed",
    "syncGameDataStart", "syncGameDataEnd",    "syncZoneDataStart",      "syncZoneDataEnd", "loadGameDataStart",
    "loadGameDataEnd",   "enterGameBegin",     "enterGameSuccessed"};

const char* const kZoneCharts[] = {"r_activity", "r_bossbase", "r_bosswar", "r_mall", "r_worldpar"};

struct LoginRoad : LoginWorld {
  // Lists the tables in the order of the server's log and keeps repeats, so its size is the number
  // of downloads and not of different tables.
  std::vector<std::string> downloadedCharts() {
    std::vector<std::string> charts;
    for (const auto& e : server->log().find(devserver::LogQuery::forSocket("CSQ_GetGameResource")))
      charts.push_back(e.json["chartName"].asString());
    return charts;
  }
};

}  // namespace

TEST_F(LoginRoad, TheRoadPausesWithTheZoneShownAfterTheZoneList) {
  untilZoneShown();
  // The pause would let a road that runs on by itself send its zone login or announce more phases;
  // both are checked to be absent, since the next step waits for the tap.
  settle();
  EXPECT_EQ(takePhases(), std::vector<std::string>{"getZoneList"});
  EXPECT_EQ(pathCount("/json"), 1u) << "the platform's game data, once";
  EXPECT_EQ(pathCount("/gate/GetResourceServlet"), 1u);
  EXPECT_EQ(pathCount("/zone/1/PlatLoginServlet"), 0u);
  EXPECT_EQ(screen()->zoneId(), 1);
  EXPECT_EQ(User::Self()->zoneId, 1);
  EXPECT_EQ(HttpHost::Gate()->baseAddress(), server->url("/gate"));
  EXPECT_EQ(HttpHost::Host()->baseAddress(), server->url("/zone/1"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(LoginRoad, ANewPlayerWalksEveryStepToTheExploreMapOnMap100) {
  // With the platform not logged in, the road has to call its login first. This accounts for both
  // the single \"login\" call and the two platform phases in the full list.
  java.loggedIn = false;
  enterAs("newbie", kSceneExplore);
  EXPECT_EQ(takePhases(), kFirstLoginPhases);
  EXPECT_EQ(java.calls, std::vector<std::string>{"login"});
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentMapId(), 100);
  EXPECT_TRUE(GameManager::sharedGameManager()->isEnteredGame());
  EXPECT_FALSE(User::Self()->isNull());
  EXPECT_EQ(User::Self()->level, 1);
  EXPECT_EQ(User::Self()->zoneId, 1);
  EXPECT_EQ(LocalUserInfo::shared().lastLoginZoneID, 1);
  // Every zone table is stored under the loader's name, with its version.
  for (const char* chart : kZoneCharts) {
    // The file name has an underscore before the zone id and the version key has none: r_mall
    // gives r_mall_1.json and version_r_mall1.
    EXPECT_TRUE(std::filesystem::exists(writable.path() + chart + "_1.json")) << chart;
    EXPECT_NE(engine::Settings::shared().getString(std::string("version_") + chart + "1", "None"), "None") << chart;
  }
  EXPECT_TRUE(std::filesystem::exists(writable.path() + "item.json")) << "the package unpacked";
  EXPECT_TRUE(PrototypeLoader::shared()->hasLoaded());
  EXPECT_EQ(socketCount("CSQ_EnterGame"), 1u);
  EXPECT_TRUE(messages().empty());
}

// This player is at level 1 like the new one but lands in the hub, so the level alone does not
// lead to the explore map.
TEST_F(LoginRoad, AReturningPlayerAtLevelOneGoesToTheHub) {
  enterAs("returning", kSceneMainMenu);
  std::vector<std::string> expected = kFirstLoginPhases;
  // The end of the range is not erased, so positions 1 and 2 go and 11 of the 13 phases remain.
  expected.erase(expected.begin() + 1, expected.begin() + 3);  // the channel was logged in already
  EXPECT_EQ(takePhases(), expected);
  EXPECT_EQ(User::Self()->level, 1);
  EXPECT_TRUE(java.calls.empty());
}

TEST_F(LoginRoad, APlayerAboveLevelOneWithTheNoticesFileSeesTheNoticesFirst) {
  enterAs("demo", kSceneSystemNotice);
  EXPECT_EQ(User::Self()->level, 5);
  EXPECT_TRUE(std::filesystem::exists(writable.path() + "system_notice.json"));
}

TEST_F(LoginRoad, WithoutTheNoticesFileAPlayerAboveLevelOneGoesToTheHub) {
  world = demoWorld();
  // The file is in the package but does not parse, which has to count the same as having no
  // notices.
  world.packageFile("system_notice.json", "not json");
  enterAs("demo", kSceneMainMenu);
}

TEST_F(LoginRoad, ReturningToLoginClearsTheSessionThePlayerTheListAndTheTableCount) {
  enterAs("returning", kSceneMainMenu);
  // Empties the record of phases, so the later comparison sees only those that follow the return
  // to login.
  takePhases();
  std::size_t platformRequests = pathCount("/json");
  // The checks after this call do not wait, so the session, the player, the zone list and the
  // channel must be cleared before it returns.
  GameManager::sharedGameManager()->returnToLogin();
  EXPECT_TRUE(HttpHost::Host()->sessionId().empty());
  EXPECT_TRUE(HttpHost::Host()->userId().empty());
  EXPECT_TRUE(User::Self()->isNull());
  EXPECT_FALSE(GameManager::sharedGameManager()->isEnteredGame());
  EXPECT_TRUE(ZonePrototype::getZoneList().empty());
  EXPECT_FALSE(PrototypeLoader::shared()->hasLoaded());
  EXPECT_EQ(WebSocketDelegate::share()->state(), WebSocketDelegate::kStateClosed);
  EXPECT_FALSE(HttpHost::Gate()->baseAddress().empty()) << "the gate is kept";
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  // The gate address survives the return, so the new round starts at the zone list and leaves the
  // platform unasked.
  EXPECT_EQ(pathCount("/json"), platformRequests) << "no second routing";
  EXPECT_EQ(takePhases(), (std::vector<std::string>{"logout", "getZoneList"}));
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneMainMenu));
  EXPECT_EQ(pathCount("/zone/1/PlatLoginServlet"), 2u) << "a new zone session";
  // The five downloads all belong to the first round: the stored versions still match, although
  // the loader has forgotten its loaded tables.
  EXPECT_EQ(downloadedCharts().size(), 5u) << "no table is fetched again";
}

TEST_F(LoginRoad, ASecondRoundDownloadsOnlyTheChangedZoneTables) {
  enterAs("returning", kSceneMainMenu);
  ASSERT_EQ(downloadedCharts().size(), 5u);
  // The number of the last logged request marks the end of the first round; the queries below look
  // only at what came after it.
  std::uint64_t before = server->log().find(devserver::LogQuery::any()).back().seq;
  server->server().run([](devserver::World& w) {
    // The rows stay the same and only the version changes, so the one download that follows is
    // decided by the version and not by the content.
    devserver::Chart mall = w.zone(1).charts["r_mall"];
    w.zone(1).setChart("r_mall", mall.rows, mall.version + "-next");
  });
  GameManager::sharedGameManager()->returnToLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  tapLogin();
  ASSERT_TRUE(enterScene(kSceneMainMenu));
  auto again = server->log().find(devserver::LogQuery::forSocket("CSQ_GetGameResource").after(before));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].json["chartName"], "r_mall");
  EXPECT_EQ(server->log().count(devserver::LogQuery::forPath("/res/package.zip").after(before)), 0u)
      << "the package is current";
}

TEST_F(LoginRoad, TheContinuousRewardComesBeforeTheEnterAnimation) {
  // The steps are taken one by one because the test has to halt between the enter game and the
  // scene change, where the reward is open.
  java.form = "uid=demo&token=demo-token";
  untilZoneShown();
  tapLogin();
  ASSERT_TRUE(waitFor([&] { return reward() != nullptr; })) << "the first enter game of the day carries a drop";
  settle();
  engine::Timelines* timelines = engine::Timelines::of(screen());
  ASSERT_NE(timelines, nullptr);
  // After the pause the animation has not begun and the scene is still the login: the road waits
  // for the player to confirm.
  EXPECT_NE(timelines->running(), "Enter");
  EXPECT_EQ(sceneId(), kSceneLogin);
  reward()->confirmClicked(nullptr, 32);
  // The animation may run and end between two looks, so a scene that has already changed is
  // accepted as well.
  ASSERT_TRUE(waitFor([&] { return timelines->running() == "Enter" || sceneId() != kSceneLogin; }));
  EXPECT_EQ(reward(), nullptr) << "closed by its completion";
  ASSERT_TRUE(waitForScene(kSceneSystemNotice));
}

TEST_F(LoginRoad, TheDemoWorldOfTheDataFolderTakesItsDemoPlayerToTheNotices) {
  // Built from the source folder given at compile time, so the test finds the data from whatever
  // folder it is run in.
  dataFolder = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
  zoneLabel = "S1 Valemoor";
  enterAs("demo", kSceneSystemNotice);
  EXPECT_EQ(User::Self()->level, 5);
  EXPECT_EQ(downloadedCharts().size(), 5u);
}

TEST_F(LoginRoad, EnteringLoadsTheDoneTutorialsAndReturningToLoginForgetsThem) {
  Json::Value returning = demoPlayer("demo");
  returning["role"]["level"] = 1;
  // One entry may hold several names parted by a comma. Here 101 is named itself, while 150 and
  // 350 are named nowhere and count as done through group1 and group3; 201 is in neither, so it
  // stays open.
  returning["tutorial"].append("101,group1");
  returning["tutorial"].append("group3");
  world.player("returning", returning);
  enterAs("returning", kSceneMainMenu);
  TutorialConfig* tutorials = TutorialConfig::sharedTutorialConfig();
  for (const char* name : {"101", "150", "350"}) EXPECT_TRUE(tutorials->hasDoneTutorial(name)) << name;
  EXPECT_FALSE(tutorials->hasDoneTutorial("201"));
  GameManager::sharedGameManager()->returnToLogin();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  // Only what the player's data brought in was done, so after the return a tutorial known through
  // its group must be open again for whoever logs in next.
  EXPECT_FALSE(tutorials->hasDoneTutorial("350"));
}
