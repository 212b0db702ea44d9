// The login calendar, the reward tips and the daily-reward dialog on the packaged layouts, with the demo
// world's item, equipment, hero, NPC and skin rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LoadCCB.h"
#include "data/ContinueRewardPrototype.h"
#include "data/EquipPrototype.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/ItemPrototype.h"
#include "data/NpcPrototype.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "net/ServletForm.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/DialogLayer.h"
#include "runtime/ErrorDialog.h"
#include "runtime/HeroRarity.h"
#include "shop/ArenaOrDailyReward.h"
#include "shop/ContinueRewardCell.h"
#include "shop/ContinueRewardLayer.h"
#include "shop/DailyRewardLayer.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/classes/shop/ZoneScreenFixture.h"

using data_testing::fillTable;
using data_testing::parseRapid;
using data_testing::rapidDataSet;

namespace {

// Fills five prototype tables and the two title prefixes, then runs an empty scene for the layers
// to join. The calendar's own table is left to the tests, because they load different rows into
// it; a test must do so before it calls calendar().
class LoginRewardsTest : public ZoneScreenFixture {
 protected:
  void SetUp() override {
    ZoneScreenFixture::SetUp();
    fillTable<ItemPrototype>(rapidDataSet("item.json"));
    fillTable<EquipPrototype>(rapidDataSet("equip.json"));
    fillTable<HeroPrototype>(rapidDataSet("card.json"));
    fillTable<NpcPrototype>(rapidDataSet("npc.json"));
    fillTable<HeroSkinPrototype>(rapidDataSet("skin.json"));
    // These are the prefixes expected in the skin and hero titles further down.
    texts(R"({"1": {"stringId": "msg_27", "zh": "Skin: "}, "2": {"stringId": "msg_28", "zh": "Hero: "}})");
    scene = runEmptyScene();
  }
  // Clears one table more than SetUp fills: the ContinueRewardPrototype rows come from the test
  // bodies and would otherwise stay for the next test.
  void TearDown() override {
    DBTableBase<ItemPrototype, int>::clear();
    DBTableBase<EquipPrototype, int>::clear();
    DBTableBase<HeroPrototype, int>::clear();
    DBTableBase<NpcPrototype, int>::clear();
    DBTableBase<HeroSkinPrototype, int>::clear();
    DBTableBase<ContinueRewardPrototype, int>::clear();
  }

  // The calendar of the login count on the running scene, entered.
  ContinueRewardLayer* calendar(int logins) {
    // Merged before the layer is made, so that it is built from this login count. For 7 the text
    // reads {"role": {"roleId": 7, "lastLogin": 7}}.
    merge(R"({"role": {"roleId": 7, "lastLogin": )" + std::to_string(logins) + "}}");
    ContinueRewardLayer* layer = ContinueRewardLayer::make();
    if (!layer) return nullptr;
    scene->addChild(layer);
    layer->show();
    f.stepFrames(2);
    return layer;
  }
  // Loads a single day cell outside any calendar. It has no parent, so callers hold it in a
  // Retained; null means that the layout's root is of another class.
  static ContinueRewardCell* dayCell() {
    return dynamic_cast<ContinueRewardCell*>(loadCCB("CCBPublish/CCB/Bonus_LoginCell.ccbi"));
  }
  // Null counts as hidden, so a cell or member the layout lacks can be checked in the same way as
  // an invisible one.
  static bool shown(const engine::Node* node) { return node && node->isVisible(); }
  static bool taken(ContinueRewardCell* cell) { return cell && shown(cell->boundMember("_checkFlag")); }
  // True just while the cell's running timeline is kTimeline; a null cell and a cell without
  // timelines both give false.
  static bool playing(ContinueRewardCell* cell) {
    engine::Timelines* t = cell ? engine::Timelines::of(cell) : nullptr;
    return t && t->running() == ContinueRewardCell::kTimeline;
  }
  static std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextLabel*>(node);
    return label ? label->text() : "<none>";
  }
  // Confirms the dialogs that show on the scene, one after another; their titles' item names in order.
  std::size_t confirmQueued(DialogLayer* blocker) {
    // Returns how many dialogs were confirmed. The limit of 10 ends the loop if dialogs keep
    // coming, and the caller's count check then fails.
    std::size_t confirmed = 0;
    while (confirmed < 10) {
      // Frames run before the search, so that the next queued dialog has time to appear; an empty
      // result after them means that the queue is done.
      f.stepFrames(3);
      std::vector<ConfirmDialog*> dialogs = onScreen<ConfirmDialog>();
      if (dialogs.empty()) break;
      // Callers with no layer beneath the dialogs pass null and skip this check.
      if (blocker) {
        EXPECT_NE(blocker->parent(), nullptr) << "the layer stays beneath the dialogs";
      }
      dialogs.front()->confirmClicked(nullptr, 32);
      ++confirmed;
    }
    return confirmed;
  }
  // Compares exact types: a child of a class derived from DialogLayer is passed over, where
  // dynamic_cast would accept it. The exact match also makes the static_cast correct.
  static DialogLayer* blockerOn(engine::Node* parent) {
    for (engine::Node* child : parent->children())
      if (typeid(*child) == typeid(DialogLayer)) return static_cast<DialogLayer*>(child);
    return nullptr;
  }

  engine::Scene* scene = nullptr;
};

}  // namespace

// Seven logins still belong to the first week: days 1 to 7 are all taken, and the animation plays
// on day 7 alone. With one login more the default calendar takes over, where cell 1 is hidden and
// cell 8 is shown and taken.
TEST_F(LoginRewardsTest, SevenLoginsShowTheFirstWeekWithDaySevenTakenAndPlaying) {
  ContinueRewardPrototype::loadFromJson(rapidDataSet("landingaddup.json"));
  ContinueRewardLayer* week = calendar(7);
  ASSERT_NE(week, nullptr);
  for (int day = 1; day <= 7; ++day) {
    EXPECT_TRUE(shown(week->cell(day))) << day;
    EXPECT_TRUE(taken(week->cell(day))) << day;
    EXPECT_EQ(playing(week->cell(day)), day == 7) << day;
    EXPECT_EQ(text(week->cell(day)->boundMember("_dayLabel")), "第" + std::to_string(day) + "天");
  }
  EXPECT_FALSE(shown(week->cell(8))) << "the first week has no later days";

  ContinueRewardLayer* later = calendar(8);
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(shown(later->cell(1))) << "eight logins show the default calendar";
  EXPECT_TRUE(shown(later->cell(8)));
  EXPECT_TRUE(taken(later->cell(8)));
}

// Cells 8, 9 and 10 stand for the rows at 8, 15 and 30 logins. A cell is taken once its count is
// reached and plays when the count is met exactly. The label gives the gap to the next row: 15 - 8
// = 7 and 30 - 15 = 15. At 40 logins all three are taken, none matches exactly, and no reward is
// left, so both labels are hidden.
TEST_F(LoginRewardsTest, TheDefaultCalendarCountsTheDaysToTheNextReward) {
  ContinueRewardPrototype::loadFromJson(parseRapid(R"([
    {"addup": 1, "rewardtype": 1, "rewardID": 999999, "number": 1}, {"addup": 2}, {"addup": 3}, {"addup": 4},
    {"addup": 5}, {"addup": 6}, {"addup": 7},
    {"addup": 8, "rewardtype": 1, "rewardID": 100001, "number": 1},
    {"addup": 15, "rewardtype": 4, "rewardID": 400002, "number": 1},
    {"addup": 30, "rewardtype": 8, "rewardID": 800402, "number": 1}])"));
  struct Case {
    int logins;
    // One entry for each of the cells 8, 9 and 10, in that order; the same holds for playing.
    std::vector<bool> taken;
    std::vector<bool> playing;
    std::string next;  // "" when the next-reward labels are hidden
  } cases[] = {
      {8, {true, false, false}, {true, false, false}, "7"},
      {15, {true, true, false}, {false, true, false}, "15"},
      {40, {true, true, true}, {false, false, false}, ""},
  };
  for (const Case& c : cases) {
    ContinueRewardLayer* layer = calendar(c.logins);
    ASSERT_NE(layer, nullptr) << c.logins;
    std::vector<bool> marks, plays;
    for (int day = 8; day <= 10; ++day) {
      marks.push_back(taken(layer->cell(day)));
      plays.push_back(playing(layer->cell(day)));
    }
    EXPECT_EQ(marks, c.taken) << c.logins;
    EXPECT_EQ(plays, c.playing) << c.logins;
    EXPECT_EQ(text(layer->boundMember("_lastLoginCountLabel")), std::to_string(c.logins));
    engine::Node* count = layer->boundMember("_nextRewardCountLabel");
    EXPECT_EQ(shown(count), !c.next.empty()) << c.logins;
    EXPECT_EQ(shown(layer->boundMember("_nextRewardTipsLabel")), !c.next.empty()) << c.logins;
    if (!c.next.empty()) {
      EXPECT_EQ(text(count), c.next) << c.logins;
    }
    // The next case opens its own calendar on the same scene, so this one is taken off first.
    layer->removeFromParent(true);
  }
}

// Fills a fresh cell for each kind of reward and compares its title and the parts it shows.
// Expected names come from the table rows, so the test does not depend on their wording.
TEST_F(LoginRewardsTest, ADayShowsItsRewardsPictureNameAndNumber) {
  const HeroPrototype* hero = DBTableBase<HeroPrototype, int>::findByID(500212);
  const NpcPrototype* npc = DBTableBase<NpcPrototype, int>::findByID(600002);
  const HeroSkinPrototype* skin = DBTableBase<HeroSkinPrototype, int>::findByID(800402);
  const ItemPrototype* item = DBTableBase<ItemPrototype, int>::findByID(100001);
  const EquipPrototype* equip = DBTableBase<EquipPrototype, int>::findByID(400002);
  // The rows are dereferenced in the case table below, so a missing one has to stop the test here.
  ASSERT_TRUE(hero && npc && skin && item && equip);
  struct Case {
    int type, id, number;
    // A number above 1 goes in front of the prefix and name: 2 of hero 500212 gives "2Hero: " and
    // the name, while 1 gives no digit.
    std::string title;
    std::vector<std::string> shownParts;
  } cases[] = {
      {5, 500212, 1, "Hero: " + hero->getLocalizedName(), {"_rarity1", "_rarity2"}},
      {5, 500212, 2, "2Hero: " + hero->getLocalizedName(), {"_rarity1", "_rarity2"}},
      {5, 600002, 3, "3Hero: " + npc->getLocalizedName(), {"_rarity1", "_rarity2"}},
      {8, 800402, 1, "Skin: " + skin->getLocalizedName(), {}},
      {1, 100001, 3, "3" + item->getLocalizedName(), {"_itemOverlayLabel"}},
      {4, 400002, 1, equip->getLocalizedName(), {"_equipRarity"}},
      {5, 700001, 1, "", {}},   // neither a hero nor an NPC
      {1, 123456, 2, "2", {}},  // no such item: no name, the number before the layout's text
  };
  for (const Case& c : cases) {
    engine::Retained<ContinueRewardCell> cell(dayCell());
    ASSERT_NE(cell.get(), nullptr);
    cell->fill(4, c.type, c.id, c.number);
    EXPECT_EQ(text(cell->boundMember("_titleLabel")), c.title) << c.type << " " << c.id;
    EXPECT_EQ(text(cell->boundMember("_dayLabel")), "第4天");
    std::vector<std::string> parts;
    // The parts are gathered in this fixed order, and shownParts has to list them in the same
    // order, since the vectors are compared element by element.
    for (const char* name : {"_rarity1", "_rarity2", "_itemOverlayLabel", "_equipRarity"})
      if (shown(cell->boundMember(name))) parts.emplace_back(name);
    EXPECT_EQ(parts, c.shownParts) << c.type << " " << c.id;
    // The item's overlay repeats its number, 3 in this case. The unknown item 123456 is left out
    // because its overlay stays hidden.
    if (c.type == 1 && !c.shownParts.empty()) {
      EXPECT_EQ(text(cell->boundMember("_itemOverlayLabel")), "3");
    }
    EXPECT_FALSE(taken(cell.get()));
    // A filled cell starts unchecked; the mark depends on this separate call and not on fill().
    cell->setChecked(true);
    EXPECT_TRUE(taken(cell.get()));
  }
}

// The tips have room for five icons, but confirming them queues a dialog for each of the six
// items. A plain DialogLayer stays on the scene while the queue runs and is gone after the last
// confirm.
TEST_F(LoginRewardsTest, SixItemsFillFiveSlotsAndTheConfirmListsAllSixOverABlockingLayer) {
  ArenaOrDailyReward::Items items;
  for (int id : {100001, 100002, 100003, 100004, 100005, 100006})
    items.emplace_back(DBTableBase<ItemPrototype, int>::findByID(id), id - 100000);
  // Confirming takes the tips off the scene, and their parent is read after that, so the test
  // holds its own reference.
  engine::Retained<ArenaOrDailyReward> tips(ArenaOrDailyReward::makeDailyReward(items));
  ASSERT_NE(tips.get(), nullptr);
  std::vector<bool> icons;
  // The slots carry tags 10 to 14 under the child tagged 1, and the icon in each slot has tag 1
  // again.
  for (int slot = 10; slot < 15; ++slot)
    icons.push_back(tips->childByTag(1)->childByTag(slot)->childByTag(1)->isVisible());
  EXPECT_EQ(icons, std::vector<bool>(5, true)) << "five slots for six items";
  scene->addChild(tips.get());
  tips->show();
  f.stepFrames(2);

  tips->confirmClicked(nullptr, 32);
  EXPECT_EQ(tips->parent(), nullptr) << "the tips close at once";
  DialogLayer* blocker = blockerOn(scene);
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(confirmQueued(blocker), 6u) << "the sixth shows in the queue";
  f.stepFrames(3);
  EXPECT_EQ(blockerOn(scene), nullptr);
}

// Adds an open daily-reward dialog to the login fixture, with a completion callback that counts
// its runs and closes the dialog as a caller would.
class DailyRewardLayerTest : public LoginRewardsTest {
 protected:
  void SetUp() override {
    LoginRewardsTest::SetUp();
    // Set after the base SetUp and before the load: the fixture directory comes first, so
    // DailyReward.ccbi is looked for there before the packaged layouts.
    engine::Files::shared().setSearchPaths({testing_support::fixturePath("classes/shop"), "CCBPublish/CCB", ""});
    layer = dynamic_cast<DailyRewardLayer*>(loadCCB("DailyReward.ccbi"));
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    layer->show();
    // The layer holds this callback, so a strong reference here would tie the layer to itself and
    // keep it alive. The weak one gives null once the layer is gone. The name hides the shown()
    // helper within SetUp.
    engine::WeakRef<DailyRewardLayer> shown(layer);
    layer->setCompletedCallback(CallbackHelper::create([this, shown] {
      ++completions;
      if (DailyRewardLayer* closing = shown.get()) closing->removeFromParent(true);  // as the caller closes it
    }));
    f.stepFrames(2);
  }
  void answer(const std::string& body) { ZoneScreenFixture::answer("RoleBaseServlet", body, 2); }
  DailyRewardLayer* layer = nullptr;
  int completions = 0;
};

// The second tap comes before any frame is stepped, while the first request is still open, and
// must not send another. Gold ends at the role's 1500; the 1000 in the drop is displayed and not
// added on top.
TEST_F(DailyRewardLayerTest, ADoubleTapClaimsOnceAndTheDropsShowBeforeTheCallback) {
  answer(R"({"errorCode": {"code": 0}, "role": {"gold": 1500},
             "drop": {"gold": 1000, "drop": [{"id": 100001, "num": 1}]}})");
  layer->confirmClicked(nullptr, 32);
  layer->confirmClicked(nullptr, 32);
  EXPECT_EQ(http->count(engine::HttpMethod::Post, "http://zone.test/RoleBaseServlet"), 1u);
  // The body is compared as text, so the key order and the absence of spaces in the JSON matter.
  EXPECT_EQ(lastBody(), "data=" + servletform::encodeValue("{\"type\":1,\"id\":1}"));
  EXPECT_TRUE(gm->isIndicatorActived());
  f.stepFrames(4);
  EXPECT_FALSE(gm->isIndicatorActived());
  EXPECT_EQ(User::Self()->gold, 1500);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(onScreen<DailyRewardLayer>().empty()) << "the caller's callback closed it";
  // Null, because the callback has already removed the dialog and no layer is left to watch.
  EXPECT_EQ(confirmQueued(nullptr), 2u) << "gold and the potion";
  EXPECT_EQ(completions, 1) << "once";
}

// After a refusal the callback has not run and isRequesting() is false again. That is what lets
// the second tap through: the POST count rises to 2, where a tap during an open request would have
// been dropped.
TEST_F(DailyRewardLayerTest, ARefusalShowsTheTextAndKeepsTheDialogForAnotherTry) {
  answer(R"({"errorCode": {"code": 9, "desc": "claimed today"}})");
  layer->confirmClicked(nullptr, 32);
  f.stepFrames(4);
  auto boxes = onScreen<ErrorDialog>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->message(), "claimed today");
  EXPECT_EQ(layer->parent(), scene);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(layer->isRequesting());
  layer->confirmClicked(nullptr, 32);
  EXPECT_EQ(http->count(engine::HttpMethod::Post, "http://zone.test/RoleBaseServlet"), 2u) << "another try";
}
