// The gift-code dialog, the notice board and the mileposts on the packaged layouts, with scripted replies.
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "data/ItemPrototype.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "net/ServletForm.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/ErrorDialog.h"
#include "shop/ConvertKeyLayer.h"
#include "shop/MilepostCell.h"
#include "shop/MilepostScene.h"
#include "shop/SystemNoticeLayer.h"
#include "shop/SystemNoticeTableCell.h"
#include "tests/classes/data/TableFixture.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/classes/shop/ZoneScreenFixture.h"
#include "tests/support/LogCapture.h"

using data_testing::fillTable;
using data_testing::parseRapid;

namespace {

// The running scene with a gift-code dialog on it and a zone at http://zone.test.
class GiftCodeTest : public ZoneScreenFixture {
 protected:
  // The table rows go in before the dialog exists, so replies that name items 100001 or 999999
  // find a prototype. The dialog is attached to the running scene before show(). ASSERT_NE leaves
  // SetUp early on a failed load, and gtest then skips the test body, so the tests can use the
  // dialog without a null check.
  void SetUp() override {
    ZoneScreenFixture::SetUp();
    fillTable<ItemPrototype>(parseRapid(R"([{"iD": 100001, "itemName": "Item_Potion", "showtype": 1},
                                             {"iD": 999999, "itemName": "Item_Gold", "showtype": 0}])"));
    scene = runEmptyScene();
    dialog = ConvertKeyLayer::createLayer();
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    dialog->show();
    f.stepFrames(2);
  }
  // The item table is reached through static functions and would outlive the fixture, leaking its
  // two rows into later tests.
  void TearDown() override { DBTableBase<ItemPrototype, int>::clear(); }
  // Fixes the servlet for the tests below. The base call must stay qualified, because this
  // one-argument version hides the inherited answer().
  void answer(const std::string& body) { ZoneScreenFixture::answer("GiftCodeServlet", body); }
  // The "code" the last request carried, read back from the form as the server reads it.
  std::string sentCode() {
    const std::string body = lastBody();
    EXPECT_EQ(body.rfind("data=", 0), 0u) << body;
    std::string json;
    // Undoes the form encoding from index 5, just past "data=". For "%22" the two digits are read
    // as hex 0x22, a quote; i moves 2 here and 1 more in the loop header, which lands on the next
    // character.
    for (std::size_t i = 5; i < body.size(); ++i) {
      if (body[i] == '%' && i + 2 < body.size()) {
        json += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        // A bare plus stands for a space in form data, so a plus typed by the player survives this
        // step only if it was sent as %2B.
        json += body[i] == '+' ? ' ' : body[i];
      }
    }
    Json::Value data;
    EXPECT_TRUE(Json::Reader().parse(json, data)) << json;
    // Must come before the lookup below: operator[] on a non-const Json::Value inserts a missing
    // key, which would raise the size to 1.
    EXPECT_EQ(data.size(), 1u) << json;
    // The fallback text keeps a missing or non-string code apart from an empty one, which returns
    // "".
    return data["code"].isString() ? data["code"].asString() : "<no code>";
  }
  // Searches again on each call, so a loop that confirms dialogs sees the current ones and not an
  // old list.
  std::vector<ConfirmDialog*> drops() { return onScreen<ConfirmDialog>(); }

  engine::Scene* scene = nullptr;
  // A plain pointer that does not keep the dialog alive; a test that removes the dialog and then
  // reads it needs its own Retained.
  ConvertKeyLayer* dialog = nullptr;
};

}  // namespace

TEST_F(GiftCodeTest, TheFrameBecomesAnEditBoxOf128Characters) {
  engine::TextField* box = dialog->editBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->tag(), 1);
  EXPECT_EQ(box->maxLength(), 128);
  EXPECT_FLOAT_EQ(box->fontSize(), 32);
  EXPECT_EQ(box->inputMode(), engine::InputMode::SingleLine);
  EXPECT_EQ(box->returnKey(), engine::ReturnKey::Done);
  EXPECT_NE(dynamic_cast<engine::NinePatch*>(box->background()), nullptr) << "the frame is its background";
  // One character over the limit. The box keeps 128, and dialog->text() must agree with what the
  // box kept, not with what was typed.
  box->typeText(std::string(129, 'K'));
  EXPECT_EQ(box->text(), std::string(128, 'K')) << "the 129th character is refused";
  EXPECT_EQ(dialog->text(), std::string(128, 'K'));
}

// The code has to survive two encodings, JSON escapes for the quote and backslash and form
// encoding for &, + and %, and sentCode() undoes both. The refusal then shows its text and leaves
// the dialog open.
TEST_F(GiftCodeTest, QuotesAndBackslashesReachTheServerAsTypedAndTheTraceLeavesTheCodeOut) {
  answer(R"({"errorCode": {"code": 10, "desc": "unknown code"}})");
  const std::string code = "A\"B\\C&D+E%F";
  // Created before the code is typed and sent, so the log lines of the whole exchange are
  // captured.
  testing_support::LogCapture logs;
  dialog->editBox()->typeText(code);
  dialog->confirmClicked(nullptr, 32);
  EXPECT_EQ(sentCode(), code);
  EXPECT_TRUE(gm->isIndicatorActived());
  EXPECT_TRUE(logs.containsText("===> GiftCode request: GiftCodeServlet"));
  // The literal reads A\"B, the spelling of the code inside JSON text. The next check looks for
  // the form-encoded spelling, so two written forms of the code are ruled out.
  EXPECT_FALSE(logs.containsText("A\\\"B")) << "the code stays out of the log";
  EXPECT_FALSE(logs.containsText(servletform::encodeValue(code)));
  f.stepFrames(3);
  EXPECT_FALSE(gm->isIndicatorActived());
  auto boxes = onScreen<ErrorDialog>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->message(), "unknown code");
  EXPECT_EQ(dialog->parent(), scene) << "open for another code";
}

// The client does not hold back an empty box: one request goes out, with a "code" that is present
// and empty. sentCode() would return "<no code>" if the key were left out.
TEST_F(GiftCodeTest, AnEmptyCodeIsSent) {
  answer(R"({"errorCode": {"code": 10, "desc": "unknown code"}})");
  dialog->confirmClicked(nullptr, 32);
  ASSERT_EQ(http->requests().size(), 1u);
  EXPECT_EQ(sentCode(), "");
}

// Runs four replies through one dialog. Code 11 still merges its gold of 10, and a drop of zeros
// with an empty list shows nothing. In the last case gold 5 and one list entry make two dialogs,
// one for each. The gold differs from case to case, so a value left from the case before cannot
// pass.
TEST_F(GiftCodeTest, TheReplyIsMergedWhateverItsCodeAndOnlyDropsShowDialogs) {
  struct Case {
    std::string reply;
    int gold;
    std::size_t dialogs;
  } cases[] = {
      {R"({"errorCode": {"code": 11, "desc": "used"}, "role": {"gold": 10}})", 10, 0},
      {R"({"errorCode": {"code": 0}, "role": {"gold": 20}})", 20, 0},
      {R"({"errorCode": {"code": 0}, "role": {"gold": 30}, "drop": {"gold": 0, "coin": 0, "drop": []}})", 30, 0},
      {R"({"errorCode": {"code": 0}, "role": {"gold": 40}, "drop": {"gold": 5, "drop": [{"id": 100001, "num": 2}]}})",
       40, 2},
  };
  for (const Case& c : cases) {
    answer(c.reply);
    dialog->confirmClicked(nullptr, 32);
    f.stepFrames(3);
    EXPECT_EQ(User::Self()->gold, c.gold) << c.reply;
    EXPECT_EQ(dialog->lastReply()["role"]["gold"].asInt(), c.gold);
    // A refusal leaves its error box open; taking it away gives the next case a clean scene.
    for (ErrorDialog* box : onScreen<ErrorDialog>()) box->removeFromParent(true);
    std::size_t shown = 0;
    // Drop dialogs are confirmed from the front, with frames stepped so that a following one can
    // appear. The cap of 5 ends the loop if dialogs keep coming, and the count check then fails
    // instead of the test hanging.
    while (!drops().empty() && shown < 5) {
      drops().front()->confirmClicked(nullptr, 32);
      ++shown;
      f.stepFrames(3);
    }
    EXPECT_EQ(shown, c.dialogs) << c.reply;
    EXPECT_EQ(dialog->parent(), scene) << c.reply;
  }
}

TEST_F(GiftCodeTest, BackRemovesTheDialog) {
  // Removal from the scene may drop the last reference, so this one keeps the dialog alive for the
  // parent() check.
  engine::Retained<ConvertKeyLayer> kept(dialog);
  dialog->backClicked(nullptr, 32);
  EXPECT_EQ(dialog->parent(), nullptr);
}

namespace {

std::string text(engine::Node* node) {
  auto* label = dynamic_cast<engine::TextLabel*>(node);
  return label ? label->text() : "<none>";
}

class NoticeBoardTest : public ManagerFixture {
 protected:
  void SetUp() override {
    ManagerFixture::SetUp();
    held = SystemNoticeLayer::scene();
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(held->children().empty());
    board = dynamic_cast<SystemNoticeLayer*>(held->children().front());
    ASSERT_NE(board, nullptr);
  }
  // Owns the scene, and through it the board, which is a plain pointer to the scene's first child.
  // The scene is not run on the stage here.
  engine::Retained<engine::Scene> held;
  SystemNoticeLayer* board = nullptr;
};

}  // namespace

// Zone 7 matches "3,7" but not "3", and an entry without a flag matches any zone, so three of the
// four remain. Missing texts fall back to 标题 and 正文. With three cells of height 90 the panel would
// be 3 * (90 + 10) + 200 = 500 high, and the cells would sit at y 500, 400 and 300.
TEST_F(NoticeBoardTest, TheZonesAnnouncementsStackFromTheTopOfAPanelTwoHundredTaller) {
  User::Self()->zoneId = 7;
  board->setNotices(parse(R"([{"flag": "3,7", "title": "for 3 and 7", "systemNotice": "a"}, {"flag": "3"},
                              {"title": "for all"}, {}])"));
  ASSERT_EQ(board->cells().size(), 3u);
  EXPECT_EQ(text(board->cells()[1]->boundMember("_titleLabel")), "for all");
  EXPECT_EQ(text(board->cells()[1]->boundMember("_contentLabel")), "正文");
  EXPECT_EQ(text(board->cells()[2]->boundMember("_titleLabel")), "标题");
  float stacked = 0;
  for (SystemNoticeTableCell* cell : board->cells()) {
    engine::Size size = cell->getCellContentSize();
    EXPECT_FLOAT_EQ(size.width, 550);
    EXPECT_GT(size.height, 40) << "the texts and 40";
    stacked += size.height + 10;
  }
  ASSERT_NE(board->container(), nullptr);
  EXPECT_FLOAT_EQ(board->container()->contentSize().width, 550);
  EXPECT_FLOAT_EQ(board->container()->contentSize().height, stacked + 200);
  float y = stacked + 200;
  for (SystemNoticeTableCell* cell : board->cells()) {
    EXPECT_FLOAT_EQ(cell->position().y, y);
    y -= cell->getCellContentSize().height + 10;
  }
  ASSERT_NE(board->scrollView(), nullptr);
  EXPECT_EQ(board->scrollView()->offset(), board->scrollView()->minOffset()) << "its top in view";

  User::Self()->zoneId = 3;
  // Flags are compared entry by entry, not as substrings: the space in "4, 3" is tolerated, and
  // the 3 inside "13" does not match.
  board->setNotices(parse(R"([{"flag": "3,7"}, {"flag": "4, 3"}, {"flag": "13"}])"));
  EXPECT_EQ(board->cells().size(), 2u) << "zone 3 of \"3,7\" and of \"4, 3\", not of 13";
}

TEST_F(NoticeBoardTest, AnEmptyArrayGivesAPanelOfTwoHundredAndNoCells) {
  board->setNotices(parse("[]"));
  EXPECT_TRUE(board->cells().empty());
  ASSERT_NE(board->container(), nullptr);
  EXPECT_FLOAT_EQ(board->container()->contentSize().height, 200);
  // A JSON object in place of an array leaves the panel at the 200 of an empty list.
  board->setNotices(parse(R"({"title": "not a list"})"));
  EXPECT_FLOAT_EQ(board->container()->contentSize().height, 200);
}

namespace {

// The game's lock configuration, read before the manager is first made.
class MilepostTest : public ::testing::Test {
 protected:
  // Order matters: the search paths and loaders come first, then the player at level 12, then the
  // manager, and last the scene. The level is what the expected locks further down are worked out
  // from.
  void SetUp() override {
    engine::Files& files = engine::Files::shared();
    files.setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    files.setSearchPaths({"Json", "CCBPublish/CCB", ""});
    game_loaders::registerStartupLoaders();
    User::Self()->LoadFromJson(ManagerFixture::parse(R"({"role": {"roleId": 7, "level": 12}})"));
    GameManager::sharedGameManager();
    engine::Stage::shared().runFirst(MilepostScene::scene());
    f.stepFrames(2);
    auto* root = engine::Stage::shared().running()->children().front();
    screen = dynamic_cast<MilepostScene*>(root);
    ASSERT_NE(screen, nullptr);
  }
  // Milestone shown by each built row: the tag of its one visible picture (-1 for none or more).
  static int shownMilestone(MilepostCell* row) {
    // The count tells one visible picture from several. With two showing, shown holds the tag of
    // the later one, but count is 2 and the result is -1.
    int shown = -1, count = 0;
    for (engine::Node* picture : row->pictures())
      if (picture->isVisible()) shown = picture->tag(), ++count;
    return count == 1 ? shown : -1;
  }
  // A list cell wraps the row as a child; null means that the cell holds no MilepostCell.
  static MilepostCell* rowOf(engine::ListCell* cell) {
    for (engine::Node* child : cell->children())
      if (auto* row = dynamic_cast<MilepostCell*>(child)) return row;
    return nullptr;
  }
  testing_support::FrameStepper f;
  MilepostScene* screen = nullptr;
};

}  // namespace

TEST_F(MilepostTest, TheNodesTagOfTwelveGivesTwelveRowsMarkedByTheirLocks) {
  engine::CellList* table = screen->table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->cellCount(), 12);
  EXPECT_EQ(screen->cellSize(table), engine::Size(580, 550));
  // Level 12 opens the mileposts of levels 5, 8, 10 and 12: the first four.
  const bool expected[] = {true, true, true, true, false, false, false, false, false, false, false, false};
  for (int index = 0; index < 12; ++index) {
    // Rows are made directly, not taken from the list, because the list builds just those in view.
    // Retained keeps the row alive without a parent.
    engine::Retained<MilepostCell> row(MilepostCell::createLayer());
    ASSERT_NE(row.get(), nullptr);
    row->setTagVisible(index);
    EXPECT_EQ(shownMilestone(row.get()), index);
    EXPECT_EQ(row->finishedTag()->isVisible(), expected[index]) << "milepost_" << index + 1;
  }
}

// Remembers the object that shows milestone 0, scrolls to the far end and looks for the same
// object under another index. A picture left visible from its earlier use would make
// shownMilestone() return -1.
TEST_F(MilepostTest, AReusedRowShowsOnlyThePictureOfItsNewIndex) {
  engine::CellList* table = screen->table();
  ASSERT_NE(table->cellAtIndex(0), nullptr) << "the list starts with the first milestone";
  MilepostCell* first = rowOf(table->cellAtIndex(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(shownMilestone(first), 0);
  // Tries both ends, since which offset brings the last row into view depends on the direction of
  // the list, and stops once row 11 is built.
  for (engine::Point end : {table->minOffset(), table->maxOffset()}) {
    table->setOffset(end, false);
    if (table->cellAtIndex(11)) break;
  }
  ASSERT_EQ(table->cellAtIndex(0), nullptr) << "scrolled to the last milestone";
  int reusedAt = -1;
  for (int index = 0; index < 12; ++index) {
    engine::ListCell* cell = table->cellAtIndex(index);
    if (!cell) continue;
    MilepostCell* row = rowOf(cell);
    ASSERT_NE(row, nullptr) << index;
    EXPECT_EQ(shownMilestone(row), index) << "one picture, its own";
    // Compares addresses: the same object at a new index proves reuse. If it is not found,
    // reusedAt stays -1 and the last check fails.
    if (row == first) reusedAt = index;
  }
  EXPECT_GT(reusedAt, 0) << "the first row serves a later milestone";
}

// The child tagged 12 supplies the row count. It is changed to -3 and the list reloaded, which
// must give 0 rows and not a negative count.
TEST_F(MilepostTest, ANegativeTagGivesNoRows) {
  engine::Node* node = nullptr;
  for (engine::Node* child : screen->children())
    if (child->tag() == 12) node = child;
  ASSERT_NE(node, nullptr);
  node->setTag(-3);
  screen->table()->reloadData();
  EXPECT_EQ(screen->table()->cellCount(), 0);
}
