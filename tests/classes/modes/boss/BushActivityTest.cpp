// The grass activity pane over its packaged layout, against the local server's demo world.
#include "data/ActivityPrototype.h"
#include "data/DBTableBase.h"
#include "engine/base/Clock.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TextLabel.h"
#include "modes/boss/BushActivity.h"
#include "modes/maps/ConfirmMap.h"
#include "runtime/HintDialog.h"
#include "shop/RankCompetitionModel.h"
#include "tests/classes/modes/ChannelRoad.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Opens the grass activity pane on its own scene and checks its record, ranking, countdown and
// enter button against a server time that the tests choose. The fixture fixes the time zone, the
// clock pair and activity row 102 before a pane is opened, since the countdown's phases depend on
// all three. Later changes are merged into the role or set on the clock, and the pane's update
// methods are then called by hand.
engine::Node* at(engine::Node* root, int tag) { return root ? root->childByTag(tag) : nullptr; }

std::string textOf(engine::Node* node) {
  auto* label = dynamic_cast<engine::TextLabel*>(node);
  return label ? label->text() : "<none>";
}

struct BushRoad : ChannelRoad {
  void SetUp() override {
    ChannelRoad::SetUp();
    // Makes local-time conversions use UTC whatever the machine's zone; tzset has the C library
    // read the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    HttpHost::Host()->setClockPair(kWednesday2010, engine::Clock::wallMs());
    Json::Value row = parse(R"({"iD": 102, "begintime1": "2026-01-08-00:00:00", "endtime2": "2026-01-10-00:00:00"})");
    DBTableBase<ActivityPrototype, int>::addData(102, *ActivityPrototype::createByJson(row));
    start(kSceneSetting);
  }
  BushActivity* open() {
    engine::Scene* scene = BushActivity::scene();
    engine::Stage::shared().push(scene);
    f.stepFrames(3);
    // Expects the pane as the scene's first child and gives null for an empty scene or another
    // type.
    return scene->children().empty() ? nullptr : dynamic_cast<BushActivity*>(scene->children().front());
  }
};

}  // namespace

TEST_F(BushRoad, TheRecordRatioAndTheRankingFromTheServer) {
  // The wins are set on both sides because the ranking is made by the server, while the ratio
  // comes from the client's role: 3 wins of 4 walks give 75%.
  server->server().run([&](devserver::World& w) { w.player(role)->role["underbrushWin"] = 3; });
  merge(R"({"role": {"underbrushWin": 3, "underbrushFail": 1}})");
  BushActivity* pane = open();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->tag(), 102);
  EXPECT_EQ(textOf(at(pane, 6)), "75%");
  ASSERT_TRUE(f.stepUntilReal([&] { return !pane->model()->bushRanking().empty(); }, 20, 0.001f));
  const auto& rows = pane->model()->bushRanking();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].roleName, "Astrid");
  EXPECT_EQ(rows[1].roleName, "Veteran");
  EXPECT_EQ(pane->model()->bushRank(), 2);
  EXPECT_EQ(pane->model()->bushWin(), 3);
  EXPECT_TRUE(at(pane, 12)->isVisible());
  EXPECT_FALSE(at(pane, 14)->isVisible());
  EXPECT_EQ(textOf(at(pane, 13)), "2");
  f.stepFrames(2);
  ASSERT_NE(pane->table(), nullptr);
  std::vector<std::string> names;
  // Cells without content are skipped; in the others the name is the label tagged 3 inside the
  // node tagged 1.
  for (engine::ListCell* cell : pane->table()->builtCells())
    if (!cell->children().empty()) names.push_back(textOf(at(at(cell->children().front(), 1), 3)));
  EXPECT_EQ(names, (std::vector<std::string>{"Astrid", "Veteran", "Cyra"})) << "the rows on the screen";

  struct Ratio {
    int wins, losses;
    const char* text;
  } ratios[] = {{1, 2, "33%"}, {0, 0, "0%"}, {5, 0, "100%"}};
  // One win of three is 33.3 and shows as 33%, and no walks at all show 0% with no division by
  // zero.
  for (const Ratio& r : ratios) {
    merge(R"({"role": {"underbrushWin": )" + std::to_string(r.wins) + R"(, "underbrushFail": )" +
          std::to_string(r.losses) + "}}");
    pane->updateMyInfo();
    EXPECT_EQ(textOf(at(pane, 6)), r.text) << r.wins << "/" << r.losses;
  }
}

TEST_F(BushRoad, TheCountdownHasThreePhases) {
  BushActivity* pane = open();
  ASSERT_NE(pane, nullptr);
  struct Phase {
    std::int64_t serverMs;
    bool open, remain, over;
  } phases[] = {
      {kWednesday2010, true, false, false},
      {kWednesday2010 + 86400000LL, false, true, false},
      {kWednesday2010 + 3 * 86400000LL, false, false, true},
  };
  // The activity lasts two days. Its start is still ahead at the base time, one day (86400000 ms)
  // later lies inside it, and three days later is past its end.
  for (const Phase& p : phases) {
    HttpHost::Host()->setClockPair(p.serverMs, engine::Clock::wallMs());
    pane->updateCountdown();
    EXPECT_EQ(at(pane, 15)->isVisible(), p.open) << p.serverMs;
    EXPECT_EQ(at(pane, 16)->isVisible(), p.remain) << p.serverMs;
    EXPECT_EQ(at(pane, 18)->isVisible(), p.over) << p.serverMs;
    // Node 17 is shared by the first two phases and goes only when the activity is over.
    EXPECT_EQ(at(pane, 17)->isVisible(), !p.over) << p.serverMs;
  }
}

TEST_F(BushRoad, EnterResumesAGrassWalkAndRefusesAnother) {
  BushActivity* pane = open();
  ASSERT_NE(pane, nullptr);
  // Map 101 counts as another walk in progress, so entering gives a hint and nothing is started.
  merge(R"({"role": {"mapId": 101, "orderId": 3}})");
  pane->enterClicked(nullptr);
  int hints = 0;
  for (engine::Node* c : pane->children())
    if (dynamic_cast<HintDialog*>(c)) ++hints;
  EXPECT_EQ(hints, 1) << "error24";
  merge(R"({"role": {"mapId": 0, "orderId": 0}})");
  pane->enterClicked(nullptr);
  // Counted by type because the earlier hint may still be among the pane's children.
  int confirms = 0;
  for (engine::Node* c : pane->children())
    if (dynamic_cast<ConfirmMap*>(c)) ++confirms;
  EXPECT_EQ(confirms, 1) << "a fresh walk is confirmed first";
  // A saved grass walk is resumed at once, so the current map changes on the click itself.
  merge(R"({"role": {"mapId": 2190, "orderId": 7}})");
  pane->enterClicked(nullptr);
  EXPECT_EQ(gm->getCurrentMapId(), 2190);
}
