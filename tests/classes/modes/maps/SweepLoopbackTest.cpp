// The sweep and refill roads against the local server's demo world over loopback, as the veteran role.
#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/PrototypeLoader.h"
#include "devserver/World.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "modes/maps/CaveSweepConfirm.h"
#include "modes/maps/CaveSweepReward.h"
#include "modes/maps/CaveSweepRewardItem.h"
#include "modes/maps/PveSweepConfirm.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "modes/maps/SweepConfirm.h"
#include "modes/maps/SweepModel.h"
#include "modes/maps/SweepReward.h"
#include "modes/maps/SweepRewardItem.h"
#include "net/HttpHost.h"
#include "runtime/UserModel.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/modes/VeteranWorld.h"

namespace {

// Drives map sweeps and energy refills from the client's models and dialogs through to the local
// server, then checks both ends. The fixture collects the outcome notifications as strings in
// heard and reads the sweep requests back from the server's log. A typical test sets the energy on
// both sides, builds a dialog or model, confirms, waits for the reply and then compares the
// notifications, the codes sent and the energy left. The wait has to come before the checks on a
// reply, because the reply arrives over a real connection and not within the click.
const engine::Rgb kGreen{0, 230, 0};
const engine::Rgb kRed{230, 0, 0};

// The veteran on the demo world, with the sweep and refill notifications heard.
class SweepRoad : public VeteranWorld {
 protected:
  void SetUp() override {
    VeteranWorld::SetUp();
    start(kSceneSetting);
    for (const char* name : {"AreaSwept", "AreaSweepFailed", "PveEnergyRefilled", "PveEnergyRefillFailed"})
      engine::Notifier::shared().observe(ear.get(), name, [this, name](engine::RefCounted* payload) {
        // A payload that is a boxed string is appended after a space, giving for example
        // "AreaSweepFailed 体力不足". With no payload, or one of another type, the bare name is
        // stored.
        auto* text = dynamic_cast<engine::BoxedString*>(payload);
        heard.push_back(std::string(name) + (text ? " " + text->value() : ""));
      });
  }
  // The observers go before the base class tears the world down, so nothing posted during that
  // teardown is added to heard.
  void TearDown() override {
    engine::Notifier::shared().removeAll(ear.get());
    VeteranWorld::TearDown();
  }

  // The energy on both sides.
  void setEnergy(int energy) {
    std::int64_t id = role;
    // The server charges from its own record while the dialogs read the client's user, so both
    // must change together or a dialog would offer what the server refuses.
    server->server().run([&](devserver::World& w) { w.player(id)->role["energy"] = energy; });
    merge(R"({"role": {"energy": )" + std::to_string(energy) + "}}");
  }
  // n counts from the start of the test, not from the last wait, so the second reply is awaited
  // with 2. A timeout is a fatal failure that ends this helper but not the calling test.
  void waitToHear(std::size_t n) {
    ASSERT_TRUE(f.stepUntilReal([&] { return heard.size() >= n; }, 30, 0.001f));
  }
  // The sweep codes the server was sent, in order.
  std::vector<int> sweepCodes() {
    // Area, cave and campaign sweeps all put their code in the regionId field of a type 4 body, so
    // one query covers the three. Requests the server refused are in the log as well.
    std::vector<int> codes;
    for (const devserver::LogEntry& e :
         server->log().find(devserver::LogQuery::forPath("/zone/1/PVEServlet").withBodyType(4)))
      codes.push_back(e.json["regionId"].asInt());
    return codes;
  }
  // Follows child tags down from the dialog's child tagged 1, so paths leave out that first step:
  // {3, 2} means 1, then 3, then 2. A missing node on the way, or a last node of another type,
  // gives null.
  template <class T>
  static T* at(engine::Node* dialog, std::initializer_list<int> tags) {
    engine::Node* node = dialog ? dialog->childByTag(1) : nullptr;
    for (int tag : tags) node = node ? node->childByTag(tag) : nullptr;
    return dynamic_cast<T*>(node);
  }

  engine::Retained<engine::RefCounted> ear = engine::BoxedInt::create(0);  // what the notifications reach
  // One entry per notification in order of arrival, so comparing the whole vector also catches an
  // extra or repeated one.
  std::vector<std::string> heard;
};

}  // namespace

TEST_F(SweepRoad, AnAreaSweepShowsWhatFitsSendsItsCodeAndListsTheMapsInOrder) {
  // 13 energy pays for the first two maps, 12 together, and leaves 1, which is too little for the
  // third. That is why two rows are green and the last is red.
  setEnergy(13);
  auto model = SweepModel::make();
  EXPECT_EQ(SweepModel::getSweepableMapsForArea(0), (std::vector<int>{1091, 1191, 1291}));
  engine::Retained<SweepConfirm> confirm(SweepConfirm::make(model, 0));
  ASSERT_NE(confirm.get(), nullptr);
  struct Row {
    const char* name;
    engine::Rgb colour;
  } rows[] = {{"Trial of Courage", kGreen}, {"Trial of Wits", kGreen}, {"Trial of Steel", kRed}};
  for (int tag = 1; tag <= 3; ++tag) {
    auto* label = at<engine::TextLabel>(confirm.get(), {3, tag});
    ASSERT_NE(label, nullptr) << tag;
    EXPECT_EQ(label->text(), rows[tag - 1].name);
    EXPECT_EQ(label->color(), rows[tag - 1].colour) << tag;
  }
  // The layout has label places beyond the three maps of this area, and the unused ones must be
  // gone, not just blank.
  EXPECT_EQ(at<engine::Node>(confirm.get(), {3, 4}), nullptr) << "labels past the maps are removed";
  EXPECT_EQ(at<engine::Node>(confirm.get(), {3, 5}), nullptr);
  // The cost shown is the sum for the maps that fit, 12, and not for the whole area.
  EXPECT_EQ(at<engine::TextLabel>(confirm.get(), {7})->text(), "12");
  EXPECT_EQ(at<engine::TextLabel>(confirm.get(), {2})->text(), "13");
  EXPECT_FALSE(at<engine::Node>(confirm.get(), {5})->isVisible());
  EXPECT_FALSE(at<engine::Node>(confirm.get(), {4})->isVisible());

  // The dialog needs a parent first, or the later check that it has none would pass without it
  // ever closing.
  engine::Stage::shared().running()->addChild(confirm.get());
  confirm->confirmClicked(nullptr);
  // A second click on the same offer must not send a second request; the single code in the log
  // below proves it. The Retained handle keeps the dialog alive after it leaves the scene.
  confirm->confirmClicked(nullptr);
  EXPECT_EQ(confirm->parent(), nullptr) << "the offer closes once the sweep is sent";
  waitToHear(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"AreaSwept"}));
  EXPECT_EQ(sweepCodes(), (std::vector<int>{191}));
  // 13 - 12 = 1: the client's energy follows the reply.
  EXPECT_EQ(User::Self()->energy, 1);
  EXPECT_TRUE(User::Self()->hasReachedDailyLimit(1091));

  // The result is built from the same model, which holds the reply, so it lists the two maps swept
  // and not the third.
  engine::Retained<SweepReward> result(SweepReward::make(model));
  ASSERT_NE(result.get(), nullptr);
  EXPECT_EQ(result->mapIds(), (std::vector<int>{1091, 1191}));
  ASSERT_NE(result->list(), nullptr);
  EXPECT_EQ(result->list()->cellCount(), 2);
}

TEST_F(SweepRoad, WithoutEnergyForTheFirstMapNothingCanBeSent) {
  // The energy stays as the fixture starts it, which is below the cost of the first map, so all
  // three rows are red.
  auto model = SweepModel::make();
  engine::Retained<SweepConfirm> confirm(SweepConfirm::make(model, 0));
  for (int tag = 1; tag <= 3; ++tag) EXPECT_EQ(at<engine::TextLabel>(confirm.get(), {3, tag})->color(), kRed);
  auto* button = at<engine::TapItem>(confirm.get(), {8, 1});
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(at<engine::Node>(confirm.get(), {5})->isVisible());
  EXPECT_FALSE(at<engine::Node>(confirm.get(), {6})->isVisible());
  EXPECT_FALSE(at<engine::Node>(confirm.get(), {7})->isVisible());
  // Calling the handler directly goes past the disabled button, so this shows that the handler
  // itself refuses to send.
  confirm->confirmClicked(nullptr);
  EXPECT_TRUE(sweepCodes().empty());
}

TEST_F(SweepRoad, ACaveRouteSendsMapTimesTenPlusThePath) {
  setEnergy(30);
  auto model = SweepModel::make();
  // Ghost adds 2 to the map times ten: 199 gives 1992, and 1399 below gives 13992.
  model->sweepCaveMap(199, SweepModel::Ghost);
  waitToHear(1);
  model->sweepCaveMap(1399, SweepModel::Ghost);
  waitToHear(2);
  EXPECT_EQ(sweepCodes(), (std::vector<int>{1992, 13992}));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "AreaSwept");
  // rfind with position 0 matches at the very start or not at all, so this is a prefix test that
  // leaves the server's wording open.
  EXPECT_EQ(heard[1].rfind("AreaSweepFailed ", 0), 0u) << heard[1];
  EXPECT_GT(heard[1].size(), std::string("AreaSweepFailed ").size()) << "the server's text";
  EXPECT_EQ(PvEServerResponse(model->lastReply()).getSweepRewards().size(), 1u) << "a failure keeps the last sweep";
  // The successful sweep cost 10 of the 30, and the refused one cost nothing.
  EXPECT_EQ(User::Self()->energy, 20);
}

TEST_F(SweepRoad, TheRefillRoadBuysEnergyUntilTheVipLimit) {
  auto model = UserModel::make();
  engine::Retained<RefillEnergyConfirmDialog> dialog(RefillEnergyConfirmDialog::make(model, "pve"));
  engine::Stage::shared().running()->addChild(dialog.get());
  dialog->show(0);
  f.stepFrames(2);
  dialog->confirmClicked(nullptr);
  // The repeated click must be ignored: the log count below allows one refill request.
  dialog->confirmClicked(nullptr);
  waitToHear(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"PveEnergyRefilled"}));
  EXPECT_EQ(User::Self()->energy, 54);
  EXPECT_EQ(User::Self()->coin, 180);
  EXPECT_EQ(server->log().count(devserver::LogQuery::forPath("/zone/1/RoleBaseServlet").withBodyType(3)), 1u);

  std::int64_t id = role;
  // The count is changed on the server alone. The client is not told, so it still sends the
  // request and the refusal comes back as the server's text.
  server->server().run([&](devserver::World& w) { w.player(id)->role["energyIncCount"] = 4; });
  engine::Retained<RefillEnergyConfirmDialog> again(RefillEnergyConfirmDialog::make(model, "pve"));
  engine::Stage::shared().running()->addChild(again.get());
  again->show(0);
  f.stepFrames(2);
  again->confirmClicked(nullptr);
  waitToHear(2);
  EXPECT_EQ(heard[1], "PveEnergyRefillFailed 今日购买次数已用完");
  // The dialog closes on a refusal too, not only after a purchase.
  EXPECT_EQ(again->parent(), nullptr);
}

TEST_F(SweepRoad, AResultRowShowsTheMapTheCurrenciesAndTheFirstItem) {
  struct Case {
    const char* drop;
    const char* gold;
    const char* exp;
    bool itemShown;
    const char* count;
  } cases[] = {
      {R"({"gold": 500, "exp": 150})", "500", "150", false, ""},
      {R"({"exp": 7, "drop": [{"id": 100004, "num": 2}, {"id": 100001, "num": 1}]})", "0", "7", true, "2"},
      {R"({"gold": 5, "drop": [{"id": 777777, "num": 2}]})", "5", "0", false, ""},
  };
  for (const Case& c : cases) {
    PvEServerResponse view;
    Json::Reader().parse(c.drop, view["drop"]);
    engine::Retained<SweepRewardItem> row(SweepRewardItem::make({1091, view}));
    ASSERT_NE(row.get(), nullptr);
    auto label = [&](std::initializer_list<int> tags) {
      engine::Node* node = row.get();
      for (int tag : tags) node = node ? node->childByTag(tag) : nullptr;
      auto* text = dynamic_cast<engine::TextLabel*>(node);
      return text ? text->text() : std::string("<none>");
    };
    EXPECT_EQ(label({1}), "Trial of Courage");
    EXPECT_EQ(label({2}), c.gold) << c.drop;
    EXPECT_EQ(label({3}), c.exp) << c.drop;
    EXPECT_EQ(row->childByTag(4) != nullptr, c.itemShown) << c.drop;
    if (c.itemShown) {
      EXPECT_EQ(label({4, 2}), c.count);
      EXPECT_NE(label({4, 1}), "");
    }
  }
}

TEST_F(SweepRoad, ACampaignMapSweepsWithEnergyEqualToItsCost) {
  auto model = SweepModel::make();
  // The boundary case: 5 energy is just enough for map 101, while 4 is not enough for map 102.
  setEnergy(5);
  model->sweepPveMap(101);
  waitToHear(1);
  setEnergy(4);
  // The model sends the request without checking the energy itself, so 102 appears in the log
  // although the server refuses it.
  model->sweepPveMap(102);
  waitToHear(2);
  EXPECT_EQ(sweepCodes(), (std::vector<int>{101, 102}));
  EXPECT_EQ(heard, (std::vector<std::string>{"AreaSwept", "AreaSweepFailed 体力不足"}));
  EXPECT_EQ(User::Self()->energy, 4);
  // The refusal for 102 does not replace the stored reply, so the rewards still belong to 101.
  EXPECT_EQ(PvEServerResponse(model->lastReply()).getSweepRewards().begin()->first, 101);
}

TEST_F(SweepRoad, TheCaveDialogNeedsARouteAndEnergyThenListsTheResults) {
  // The cave sweep costs 10, so 9 falls one short even once a route is picked.
  setEnergy(9);
  engine::Retained<CaveSweepConfirm> confirm(CaveSweepConfirm::make(199));
  ASSERT_NE(confirm.get(), nullptr);
  engine::Stage::shared().running()->addChild(confirm.get());
  confirm->show();
  f.stepFrames(2);
  EXPECT_FALSE(confirm->hasPicked());
  // These paths start at the dialog itself and so include the leading 1 that at supplies on its
  // own.
  auto visible = [&](std::initializer_list<int> tags) {
    engine::Node* node = confirm.get();
    for (int tag : tags) node = node ? node->childByTag(tag) : nullptr;
    return node && node->isVisible();
  };
  EXPECT_TRUE(visible({1, 4})) << "please pick";
  confirm->confirmClicked(nullptr);
  EXPECT_TRUE(sweepCodes().empty()) << "error32: no route";
  confirm->goldClicked(nullptr);
  // The two routes exclude each other: picking ghost clears gold, and the masks under tags 7 and 8
  // follow the pick.
  confirm->ghostClicked(nullptr);
  EXPECT_TRUE(confirm->hasPickedGhost());
  EXPECT_FALSE(confirm->hasPickedGold());
  EXPECT_FALSE(visible({1, 7})) << "the gold mask";
  EXPECT_TRUE(visible({1, 8}));
  // A route is now picked, so the click gets as far as the energy check, which opens the energy
  // dialog and sends nothing. The sweep dialog stays usable for the retry below.
  confirm->confirmClicked(nullptr);
  f.stepFrames(2);
  EXPECT_FALSE(onScreen<RunOutOfEnergy>().empty()) << "one energy short";
  EXPECT_TRUE(sweepCodes().empty());
  setEnergy(10);
  confirm->goldClicked(nullptr);
  confirm->confirmClicked(nullptr);
  ASSERT_TRUE(f.stepUntilReal([&] { return onScreen<CaveSweepReward>().size() == 1; }, 30, 0.001f));
  // Gold adds 1 where ghost adds 2: 199 * 10 + 1 = 1991.
  EXPECT_EQ(sweepCodes(), (std::vector<int>{1991}));
  EXPECT_EQ(confirm->parent(), nullptr) << "the dialog closes at once";
  CaveSweepReward* list = onScreen<CaveSweepReward>().front();
  EXPECT_EQ(list->entryCount(), 1u);
  // The list is on the scene before it is visible, so finding it is not enough and its visibility
  // needs a wait of its own.
  ASSERT_TRUE(f.stepUntilReal([&] { return list->isVisible(); }, 10, 0.01f)) << "after the animation";
}

TEST_F(SweepRoad, ACampaignSweepsResultListsTheMapItsCurrenciesAndItsItems) {
  setEnergy(20);
  engine::Retained<PveSweepConfirm> confirm(PveSweepConfirm::make(101));
  ASSERT_NE(confirm.get(), nullptr);
  engine::Stage::shared().running()->addChild(confirm.get());
  confirm->show();
  f.stepFrames(2);
  confirm->confirmClicked(nullptr);
  ASSERT_TRUE(f.stepUntilReal([&] { return onScreen<CaveSweepReward>().size() == 1; }, 30, 0.001f));
  CaveSweepReward* list = onScreen<CaveSweepReward>().front();
  ASSERT_TRUE(f.stepUntilReal([&] { return list->isVisible(); }, 10, 0.01f)) << "after the animation";
  ASSERT_EQ(list->entryCount(), 1u);
  ASSERT_TRUE(list->table());
  engine::ListCell* cell = list->table()->cellAtIndex(0);
  ASSERT_TRUE(cell) << "the reply's one entry has its row";
  // The row is the cell's child tagged 1 if there is one, and otherwise its first child.
  auto* row = dynamic_cast<CaveSweepRewardItem*>(cell->childByTag(1) ? cell->childByTag(1) : cell->children().front());
  ASSERT_TRUE(row);
  EXPECT_EQ(text(row->childByTag(1)), SweepModel::getNameForMap(101));
  EXPECT_NE(text(row->childByTag(3)), "") << "the gold";
  engine::Node* items = row->childByTag(6);
  ASSERT_TRUE(items);
  EXPECT_TRUE(items->childByTag(1)->isVisible()) << "the sweep's item";
  EXPECT_NE(text(items->childByTag(1)->childByTag(1)), "");
  // Both rectangles are converted to world space, since the row and the list's holder have
  // different local origins. An overlap is enough to pass; the row need not lie wholly inside.
  engine::Rect box = row->nodeToWorld().apply(engine::Rect(engine::Point::Zero, row->contentSize()));
  engine::Node* holder = list->table()->parent();
  engine::Rect view = holder->nodeToWorld().apply(engine::Rect(engine::Point::Zero, holder->contentSize()));
  EXPECT_TRUE(view.intersects(box)) << "the row lies in the list's view";
}
