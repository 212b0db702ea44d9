/*
 * Drives the equipment screen through scripted server replies and checks what it sends, lists and
 * opens. Most tests follow one path: script a reply, start an action, count or read the request,
 * then step frames until the reply has been handled and look at the busy flag, the dialogs and the
 * player's data. The busy flag ties these together, since it blocks further actions and has to be
 * cleared on success, refusal and unusable replies alike. Frame counts matter, because a reply
 * takes effect only when frames are stepped, and some results wait for an animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GameNames.h"
#include "base/NodeUtil.h"
#include "engine/services/Notifier.h"
#include "engine/ui/TextHolder.h"
#include "heroes/equipment/EquipCombineLayer.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipImproveResult.h"
#include "heroes/equipment/EquipMainScene.h"
#include "heroes/equipment/EquipModel.h"
#include "net/ServletForm.h"
#include "tests/classes/heroes/equipment/EquipScreenFixture.h"

namespace {

constexpr const char* kImproveServlet = "EnhancedEquipmentServlet";

// A success reply carrying piece 42 at a level.
std::string improvedTo(int level) {
  // The body names piece 42 as unworn whichever piece was asked for; only the level varies. It
  // also sets the player's gold to 9000, so later checks of gold must allow for that.
  return R"({"errorCode": {"code": 0}, "role": {"gold": 9000}, "equip": [{"id": 42, "equipId": 400001, "equipLevel": )" +
         std::to_string(level) + R"(, "cardId": 0, "equipPos": 0, "modifyType": 1}]})";
}

using EquipMainSceneTest = EquipScreenFixture;

}  // namespace

TEST_F(EquipMainSceneTest, ListKeepsEachPiecesPlaceUntilSortWhichOrdersByItsKeys) {
  EquipMainScene* screen = open();
  ASSERT_NE(screen, nullptr);
  // Worn first, then rarity, level, prototype and database id, each highest first.
  EXPECT_EQ(ids(screen->equipList()), (std::vector<int>{5, 1, 3, 4, 2, 44, 43, 42}));
  // One merge covers three changes: piece 2 gets new values, piece 4 is removed (modifyType 2) and
  // piece 50 is new.
  load(R"({"equip": [{"id": 2, "equipId": 400002, "equipLevel": 9, "cardId": 0, "equipPos": 0, "modifyType": 1},
                     {"id": 4, "modifyType": 2},
                     {"id": 50, "equipId": 400001, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1}]})");
  screen->updateEquipList();
  // Without a sort, 4 drops out, 2 stays behind 3 despite its new level 9, and 50 goes to the end.
  // The sort below then moves 2 ahead of 3, and 50 ahead of 43 and 42.
  EXPECT_EQ(ids(screen->equipList()), (std::vector<int>{5, 1, 3, 2, 44, 43, 42, 50}));
  EXPECT_EQ(screen->equipList()[3].equipLevel, 9);
  screen->sortClicked(nullptr);
  EXPECT_EQ(ids(screen->equipList()), (std::vector<int>{5, 1, 2, 3, 44, 50, 43, 42}));
  EXPECT_EQ(screen->grid()->cellCount(), 8);
}

TEST_F(EquipMainSceneTest, EachSortKeyDecidesWhenTheOnesBeforeItAreEqual) {
  auto piece = [](int id, int proto, int level, int wearer) {
    Equip e;
    e.id = id;
    e.equipId = proto;
    e.equipLevel = level;
    e.cardId = wearer;
    return e;
  };
  const struct {
    const char* key;
    Equip first;
    // In every row but the last, the second piece has the higher database id and still has to come
    // later, so an earlier key must outweigh it. The first two rows also give it level 9 against
    // 1.
    Equip second;
  } cases[] = {
      {"worn", piece(1, 400001, 1, 55), piece(2, 400003, 9, 0)},
      {"rarity", piece(1, 400002, 1, 0), piece(2, 400001, 9, 0)},
      {"level", piece(1, 400001, 5, 0), piece(2, 400004, 4, 0)},
      {"prototype", piece(1, 400004, 5, 0), piece(2, 400001, 5, 0)},
      {"database id", piece(2, 400001, 5, 0), piece(1, 400001, 5, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(EquipMainScene::sortsBefore(c.first, c.second)) << c.key;
    // The reversed call must be false, because a comparison that is true both ways is not a valid
    // order for sorting.
    EXPECT_FALSE(EquipMainScene::sortsBefore(c.second, c.first)) << c.key;
  }
}

TEST_F(EquipMainSceneTest, AContinuousTagOpensAContinuousResultForItsIdAndTheDialogImprovesAgain) {
  EquipMainScene* screen = open();
  const struct {
    bool continuous;
    const char* body;
  } cases[] = {{false, R"(data={"equipId":42})"}, {true, R"(data={"type":2, "equipId":42})"}};
  // Carries the level from one case to the next: the single improve goes from 1 to 2, the
  // continuous one from 2 to 2 + 11 = 13. Each dialog must therefore show the previous result as
  // its starting level.
  int level = 1;
  for (const auto& c : cases) {
    reply(kImproveServlet, improvedTo(level + (c.continuous ? 11 : 1)));
    // The count before the action is also the index of the request it sends, which is why sentBody
    // takes it below.
    std::size_t before = sent();
    screen->actionImprove(42, c.continuous);
    ASSERT_EQ(sent(), before + 1);
    EXPECT_EQ(sentBody(before), servletform::encodeBody(c.body));
    EXPECT_TRUE(screen->isBusy());
    f.stepFrames(2);
    EquipImproveResult* dialog = screen->resultDialog();
    ASSERT_NE(dialog, nullptr) << c.body;
    EXPECT_EQ(dialog->continuous(), c.continuous);
    EXPECT_EQ(dialog->before().equipLevel, level);
    EXPECT_EQ(dialog->after().id, 42);
    EXPECT_FALSE(screen->isBusy());
    level = dialog->after().equipLevel;
    EXPECT_EQ(ids(screen->equipList()).back(), 42) << "an improved piece keeps its place";
    f.stepFor(2.0f);
    dialog->backClicked(nullptr);
    f.stepFrames(2);
    EXPECT_EQ(screen->resultDialog(), nullptr);
  }

  // Piece 42 stands at level 13 by now, yet the reply says 3. The screen takes the level the
  // server sends and does not require it to rise.
  reply(kImproveServlet, improvedTo(3));
  screen->actionImprove(42, false);
  f.stepFrames(2);
  EquipImproveResult* dialog = screen->resultDialog();
  ASSERT_NE(dialog, nullptr);
  f.stepFor(2.0f);
  // Has to be scripted before OK is pressed, because that press makes the dialog ask for another
  // improve of its piece.
  reply(kImproveServlet, improvedTo(4));
  std::size_t before = sent();
  dialog->okClicked(nullptr);
  f.stepFrames(2);
  ASSERT_EQ(sent(), before + 1);
  EXPECT_EQ(sentBody(before), servletform::encodeBody(R"(data={"equipId":42})"));
  f.stepFrames(2);
  EXPECT_EQ(screen->resultDialog(), dialog) << "the open dialog shows the next improvement";
  EXPECT_TRUE(screen->isBusy()) << "until its animation ends";
  f.stepFor(2.0f);
  EXPECT_FALSE(screen->isBusy());
  EXPECT_EQ(dialog->after().equipLevel, 4);
  // The result of the last improve, 3, has become the starting level, and the new reply supplies
  // 4. The same dialog object moves on rather than being replaced.
  EXPECT_EQ(dialog->before().equipLevel, 3);
}

TEST_F(EquipMainSceneTest, WhileARequestIsInFlightNothingElseIsSentOrOpened) {
  EquipMainScene* screen = open();
  // The reply is scripted to come late, which leaves time for the calls below to run while the
  // request is still open.
  reply(kImproveServlet, improvedTo(2), 3);
  screen->actionImprove(42, false);
  screen->actionImprove(43, true);
  screen->improveAgain(false);
  // Three different ways in are tried while the screen is busy: another piece, a repeat, and the
  // icon that opens the detail. They are dropped, not queued, so the request count stays at 1 and
  // no detail appears.
  screen->iconInImproveClicked(43);
  f.step();
  EXPECT_EQ(sent(), 1u);
  EXPECT_TRUE(onScene<EquipDetail>().empty());
  f.stepFrames(6);
  EXPECT_FALSE(screen->isBusy());
  // The same click now works, which shows that it was the busy state that stopped it before.
  screen->iconInImproveClicked(43);
  f.stepFrames(2);
  ASSERT_EQ(onScene<EquipDetail>().size(), 1u);
  EXPECT_EQ(onScene<EquipDetail>().front()->mode(), EquipDetail::kImproveMode);
}

TEST_F(EquipMainSceneTest, AFailedOrUnshowableReplyEndsTheRequest) {
  EquipMainScene* screen = open();
  const struct {
    const char* why;
    const char* body;
    int piece;
    bool again;
    const char* message;
  } cases[] = {
      {"server refusal", R"({"errorCode": {"code": 2, "desc": "no gold"}})", 42, false, "no gold"},
      {"piece not listed", R"({"errorCode": {"code": 0}})", 99, false, nullptr},
      {"again without a dialog", R"({"errorCode": {"code": 0}})", 42, true, nullptr},
  };
  for (const auto& c : cases) {
    // Clears the error boxes of the case before, so that messages() returns only what this case
    // produced.
    for (ErrorDialog* box : onScene<ErrorDialog>()) box->removeFromParent(true);
    reply(kImproveServlet, c.body);
    // A repeat works on the piece of the open dialog. This case opens a dialog, closes it with
    // Back and only then asks again, so the reply has no dialog to go to.
    if (c.again) {
      screen->actionImprove(c.piece, false);
      f.stepFrames(2);
      screen->resultDialog()->backClicked(nullptr);
      f.stepFrames(2);
      screen->improveAgain(false);
    } else {
      screen->actionImprove(c.piece, false);
    }
    f.stepFrames(2);
    EXPECT_FALSE(screen->isBusy()) << c.why;
    EXPECT_EQ(screen->resultDialog(), nullptr) << c.why;
    EXPECT_EQ(messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.why;
  }
  EXPECT_EQ(User::Self()->gold, 10000) << "a refusal merges nothing";
  reply("Mystery", R"({"errorCode": {"code": 0}})");
  // The reply reports success, but the screen has no handling for the tag "mystery" and says so.
  // The last case above showed no message, so this is the only one.
  screen->makeRequest("Mystery", "mystery", "data={}");
  f.stepFrames(2);
  EXPECT_EQ(messages(), std::vector<std::string>{"Unknown response"});
}

TEST_F(EquipMainSceneTest, TheCombineBodyIsTheCompactTextWithALineFeed) {
  // The line feed at the end belongs to the body and is encoded with it; the combine test below
  // compares the request with the same text.
  EXPECT_EQ(EquipMainScene::combineBody(200004, {2, 4}), "data={\"compositeId\":200004,\"equips\":[2,4]}\n");
}

TEST_F(EquipMainSceneTest, ACombineShowsItsAnimationThenTheNewPiecesDetail) {
  EquipMainScene* screen = open();
  screen->setView(EquipMainScene::kCombineView);
  EquipCombineLayer* panel =
      EquipCombineLayer::make(DBTableBase<FormulaCombinePrototype, int>::findByID(200004), screen);
  ASSERT_NE(panel, nullptr);
  scene->addChild(panel);
  // The new piece 60 stands between two removals, so the screen has to find the added entry by its
  // kind; taking the first or last entry would pick a used-up piece.
  reply("CompositeEquipServlet", R"({"errorCode": {"code": 0}, "role": {"gold": 9500},
    "equip": [{"id": 2, "modifyType": 2}, {"id": 60, "equipId": 400004, "equipLevel": 1, "cardId": 0, "equipPos": 0,
               "modifyType": 1}, {"id": 4, "modifyType": 2}],
    "item": [{"id": 1, "itemId": 200004, "itemNum": 0, "modifyType": 2}]})");
  panel->okClicked(nullptr);
  ASSERT_EQ(sent(), 1u);
  EXPECT_EQ(sentBody(0), servletform::encodeBody("data={\"compositeId\":200004,\"equips\":[2,4]}\n"));
  // The panel leaves the scene as soon as OK is pressed, before the reply has been handled.
  EXPECT_EQ(panel->parent(), nullptr);
  f.stepFrames(2);
  EXPECT_TRUE(screen->isBusy()) << "while the animation plays";
  EXPECT_EQ(screen->resultDialog(), nullptr);
  // Searches the screen's direct children and includes hidden ones, because the detail exists
  // before it may be seen.
  auto details = [&] {
    std::vector<EquipDetail*> out;
    for (engine::Node* child : screen->children())
      if (auto* d = dynamic_cast<EquipDetail*>(child)) out.push_back(d);
    return out;
  };
  // The detail is built once the reply is in, but stays invisible until the animation ends. Only
  // then does the busy flag clear as well.
  ASSERT_EQ(details().size(), 1u);
  EXPECT_FALSE(details().front()->isVisible());
  f.stepFor(2.0f);
  EXPECT_FALSE(screen->isBusy());
  ASSERT_EQ(details().size(), 1u);
  EXPECT_TRUE(details().front()->isVisible());
  EXPECT_EQ(details().front()->mode(), EquipDetail::kCombineResultMode);
  EXPECT_EQ(details().front()->model()->getEquip().id, 60);
  EXPECT_EQ(User::Self()->gold, 9500);

  // A reply that adds no piece ends the request and shows nothing more.
  details().front()->closeClicked(nullptr);
  f.stepFrames(2);
  reply("CompositeEquipServlet", R"({"errorCode": {"code": 0}, "equip": [{"id": 3, "modifyType": 2}]})");
  // Calls the action directly with a panel that was never put on the scene, so this part depends
  // on the reply alone.
  screen->actionCombine(EquipCombineLayer::make(DBTableBase<FormulaCombinePrototype, int>::findByID(200007), screen));
  f.stepFor(2.0f);
  EXPECT_FALSE(screen->isBusy());
  EXPECT_TRUE(details().empty());
}

TEST_F(EquipMainSceneTest, TheViewOutlivesTheScreenAndEachViewHintsWhenEmpty) {
  EquipMainScene* screen = open();
  ASSERT_NE(screen, nullptr);
  screen->combineClicked(nullptr);
  // The view name is static, so it survives the removal of this screen and decides which view the
  // next one opens with.
  EXPECT_EQ(EquipMainScene::_viewName, "combine");
  EXPECT_EQ(screen->grid()->cellCount(), 3);
  screen->removeFromParent(true);

  // Removes the three items behind the three recipe cells counted above, so the combine grid
  // becomes empty while the eight pieces stay.
  load(R"({"item": [{"id": 1, "modifyType": 2}, {"id": 2, "modifyType": 2}, {"id": 3, "modifyType": 2}]})");
  EquipMainScene* again = open();
  EXPECT_EQ(EquipMainScene::_viewName, "combine");
  EXPECT_EQ(again->grid()->cellCount(), 0);
  engine::Node* noFormula = nullptr;
  engine::Node* noEquip = nullptr;
  // Both hints are in the tree whichever view is shown, so finding one proves nothing; the checks
  // below look at visibility instead.
  forEachInTree(again, [&](engine::Node* n) {
    auto* holder = dynamic_cast<engine::TextHolder*>(n);
    if (holder && holder->text() == "No recipe yet") noFormula = n;
    if (holder && holder->text() == "No equipment yet") noEquip = n;
  });
  ASSERT_NE(noFormula, nullptr);
  ASSERT_NE(noEquip, nullptr);
  EXPECT_TRUE(noFormula->isVisible());
  EXPECT_FALSE(noEquip->isVisible());
  // This view has pieces to show, so after the switch neither hint may be visible.
  again->equipClicked(nullptr);
  EXPECT_EQ(again->grid()->cellCount(), 8);
  EXPECT_FALSE(noFormula->isVisible());
  EXPECT_FALSE(noEquip->isVisible());
}

TEST_F(EquipMainSceneTest, AFailedSellOrMoveShowsTheServersReasonOrTheNetworkText) {
  open();
  EquipDetail* detail = EquipDetail::makeForImprove(User::Self()->getEquipByDBId(42), nullptr, nullptr);
  ASSERT_NE(detail, nullptr);
  scene->addChild(detail);
  reply("SellServlet", R"({"errorCode": {"code": 4, "desc": "cannot sell"}})");
  detail->model()->sell();
  f.stepFrames(2);
  EXPECT_EQ(messages(), std::vector<std::string>{"cannot sell"});
  testing_support::FakeHttp::Reply lost;
  // A failed transfer brings no reply and so no reason from the server; the localized network text
  // has to take its place.
  lost.transferFails = true;
  http->script(engine::HttpMethod::Post, "http://zone.test/MoveEquipServlet", lost);
  detail->model()->putOnForCard(55, 3);
  f.stepFrames(2);
  // The first box is still open, so both messages are found, oldest first.
  EXPECT_EQ(messages(), (std::vector<std::string>{"cannot sell", localizedString("msg_2")}));
  EXPECT_EQ(User::Self()->getEquipByDBId(42).cardId, 0);
}

TEST_F(EquipMainSceneTest, AModelsImproveFailureClosesTheResultDialogAndLeavesTheBusyFlag) {
  EquipMainScene* screen = open();
  reply(kImproveServlet, improvedTo(2));
  screen->actionImprove(42, false);
  f.stepFrames(2);
  ASSERT_NE(screen->resultDialog(), nullptr);
  // Starts a request of the screen's own and delays its reply, so that it is still open when the
  // failure below is posted.
  reply(kImproveServlet, improvedTo(3), 5);
  screen->actionImprove(43, false);
  // Takes the part of a model whose continuous improve failed. The screen reacts by closing its
  // dialog and showing the text in the payload, though none of its own requests has failed.
  engine::Notifier::shared().post(notification::kEquipContImproveFailed, engine::BoxedString::create("no gold"));
  f.step();
  EXPECT_EQ(screen->resultDialog(), nullptr);
  EXPECT_EQ(messages(), std::vector<std::string>{"no gold"});
  EXPECT_TRUE(screen->isBusy()) << "the screen's own request is still in flight";
}
