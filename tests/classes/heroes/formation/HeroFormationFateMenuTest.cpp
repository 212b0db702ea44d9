/*
 * Checks the fate menu from single text rows up to the closable dialog. setFate builds one block
 * per main hero, returns the list node, and reports total height and block count through its
 * reference arguments. Expected heights are measured again from the shown sentences, so the tests
 * follow the layout arithmetic rather than fixed pixel values. A second fixture runs the same path
 * over the demo tables and inspects the finished sentences.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextHolder.h"
#include "engine/ui/TextMetrics.h"
#include "heroes/formation/FateTexts.h"
#include "heroes/formation/HeroFormationFateMenu.h"
#include "heroes/formation/HeroFormationFateMenuCell.h"
#include "heroes/formation/HeroFormationFateMenuCellText.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/heroes/formation/FateFixture.h"

namespace {

struct HeroFormationFateMenuTest : FateFixture {
  void SetUp() override {
    FateFixture::SetUp();
    // With Lyra at rarity 3 and no Borin in the lineup, only the first of these fates is met: the
    // second needs Borin and the third needs Lyra at rarity 4.
    addFates(500101, {fate(1, cond(5002, 1, 1)), fate(2, cond(5003, 1, 3)), fate(3, cond(5002, 1, 4))});
    addFates(500201, {fate(1, cond(5001, 1, 1))});
  }
  // The height of a row of the sentence as the row layout's 20-point, 500-wide label measures it.
  static float rowHeight(const std::string& sentence) {
    // A row is 60 high plus its text wrapped at width 500, so longer sentences make taller rows.
    return 60 + engine::TextMetrics::measure(sentence, 20, engine::Size{500, 0}).height;
  }
  // A child that isn't a text row is kept as null, so the size still counts every child; a block
  // of another type gives an empty list.
  static std::vector<HeroFormationFateMenuCellText*> rowsOf(engine::Node* block) {
    std::vector<HeroFormationFateMenuCellText*> rows;
    auto* cell = dynamic_cast<HeroFormationFateMenuCell*>(block);
    if (cell && cell->itemNode())
      for (engine::Node* n : cell->itemNode()->children())
        rows.push_back(dynamic_cast<HeroFormationFateMenuCellText*>(n));
    return rows;
  }
  static std::string textOf(engine::Node* n) {
    auto* t = dynamic_cast<engine::TextHolder*>(n);
    return t ? t->text() : "";
  }
};

}  // namespace

TEST_F(HeroFormationFateMenuTest, ABlockIsItsHeaderAndItsRowsAndTheActiveRowComesFirstInGreen) {
  std::vector<Card> cards = {card(1, 500101, 1, 2, 800102), card(2, 500201, 2, 3, 800202)};
  int height = 0;
  int count = 0;
  engine::Retained<engine::Node> list(
      HeroFormationFateMenu::setFate(cards, {500101, 500201}, height, true, false, true, count));
  ASSERT_EQ(count, 2);
  ASSERT_EQ(list->children().size(), 2u);
  engine::Node* first = list->children()[0];
  std::vector<HeroFormationFateMenuCellText*> rows = rowsOf(first);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(textOf(rows[0]->fateName()), "F1");
  EXPECT_EQ(rows[0]->fateContent()->color(), HeroFormationFateMenuCellText::kActiveColor);
  EXPECT_EQ(rows[1]->fateContent()->color(), (engine::Rgb{0, 0, 0}));
  EXPECT_EQ(rows[0]->position().y, 0);
  // The header takes 40 and the rows add their own heights. Inside the block the rows run
  // downwards from 0, so the second sits at minus the height of the first.
  float firstHeight = 40;
  for (auto* row : rows) firstHeight += rowHeight(textOf(row->fateContent()));
  EXPECT_EQ(rows[1]->position().y, -rowHeight(textOf(rows[0]->fateContent())));
  EXPECT_EQ(first->position().y, static_cast<int>(firstHeight));
  float secondHeight = 40 + rowHeight(textOf(rowsOf(list->children()[1])[0]->fateContent()));
  // The running height is cut to an integer after each block, and the casts repeat this step by
  // step. Cutting only the final sum could differ by one.
  EXPECT_EQ(height, static_cast<int>(static_cast<float>(static_cast<int>(firstHeight)) + secondHeight));
  EXPECT_EQ(list->children()[1]->position().y, height);
}

TEST_F(HeroFormationFateMenuTest, WithoutAHeaderTheFirstRowSitsAt30AndTheNamesStayEmpty) {
  float blockHeight = 0;
  std::vector<FateParams> rows = {{"a", "one", true, true}, {"b", "two", false, false}};
  // Without a header the 40 is not added; the first row moves up to 30 and the block becomes 30
  // shorter than its rows together.
  engine::Retained<HeroFormationFateMenuCell> block(HeroFormationFateMenuCell::make("", "", rows, blockHeight, false));
  ASSERT_TRUE(block);
  EXPECT_EQ(rowsOf(block.get())[0]->position().y, 30);
  EXPECT_FLOAT_EQ(blockHeight, rowHeight("one") + rowHeight("two") - 30);
}

TEST_F(HeroFormationFateMenuTest, AuxiliaryHeroesCountForOthersButGetNoBlockAndASingleCardActivatesNothing) {
  // Lyra on auxiliary site 21 still completes Ardan's first fate, but only Ardan on a main site
  // gets a block, so the count is 1.
  std::vector<Card> cards = {card(1, 500101, 1, 2, 800102), card(2, 500201, 21, 3, 800202)};
  int height = 0;
  int count = 0;
  engine::Retained<engine::Node> list(
      HeroFormationFateMenu::setFate(cards, {500101, 500201}, height, true, false, true, count));
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(rowsOf(list->children()[0])[0]->fateContent()->color() == HeroFormationFateMenuCellText::kActiveColor);

  // With no partner in the lineup, all of Ardan's rows must stay black.
  std::vector<Card> alone = {card(1, 500101, 1, 2, 800102)};
  engine::Retained<engine::Node> single(
      HeroFormationFateMenu::setFate(alone, {500101}, height, true, false, true, count));
  for (auto* row : rowsOf(single->children()[0])) EXPECT_EQ(row->fateContent()->color(), (engine::Rgb{0, 0, 0}));
}

TEST_F(HeroFormationFateMenuTest, ServerFatesSkipPiecesThatAreNotNumbers) {
  // Of the pieces "x", "3", "" and "2a" only 3 is a number, and "2a" must not pass as 2. Fate 3 is
  // active although Lyra is absent, so the state comes from the card's text and not from the
  // lineup.
  std::vector<Card> cards = {card(1, 500101, 1, 2, 800102, "x,3,,2a")};
  int height = 0;
  int count = 0;
  engine::Retained<engine::Node> list(
      HeroFormationFateMenu::setFate(cards, {500101}, height, false, true, true, count));
  std::vector<HeroFormationFateMenuCellText*> rows = rowsOf(list->children()[0]);
  EXPECT_EQ(textOf(rows[0]->fateName()), "F3");
  EXPECT_EQ(rows[0]->fateContent()->color(), HeroFormationFateMenuCellText::kActiveColor);
  EXPECT_EQ(rows[1]->fateContent()->color(), (engine::Rgb{0, 0, 0}));
}

TEST_F(HeroFormationFateMenuTest, TheDialogShowsItsNoticeForALineUpWithoutFatesAndCloses) {
  // Borin has no fate row in the fixture, so the dialog has no block to show and its container
  // keeps height 0.
  HeroFormationFateMenu* empty = HeroFormationFateMenu::createLayer({card(3, 500301, 1, 1, 800301)}, true);
  ASSERT_TRUE(empty);
  scene->addChild(empty);
  EXPECT_TRUE(HeroFormationFateMenu::warningLabelOf(empty)->isVisible());
  EXPECT_EQ(empty->scrollView()->container()->contentSize().height, 0);

  HeroFormationFateMenu* menu =
      HeroFormationFateMenu::createLayer({card(1, 500101, 1, 2, 800102), card(2, 500201, 2, 3, 800202)}, false);
  ASSERT_TRUE(menu);
  scene->addChild(menu);
  EXPECT_FALSE(HeroFormationFateMenu::warningLabelOf(menu)->isVisible());
  EXPECT_GT(menu->scrollView()->container()->contentSize().height, 0);
  // The list must open scrolled to its minimum offset.
  EXPECT_EQ(menu->scrollView()->offset().y, menu->scrollView()->minOffset().y);
  // Holds the dialog beyond closeClicked, which takes it off its parent, so that parent() can
  // still be read.
  engine::Retained<HeroFormationFateMenu> kept(menu);
  menu->closeClicked(nullptr);
  EXPECT_FALSE(kept->parent());
}

namespace {

// The demo world's tables and texts: every hero type once, at the highest rank, wearing its default skin.
struct DemoFates : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    data_testing::loadDataSet();
    for (const auto& [id, hero] : DBTableBase<HeroPrototype, int>::getDBTableInstance()) {
      const int type = id / 100;
      // Prototype ids are the hero type times 100 plus a two-digit rank, so 500114 is type 5001 at
      // rank 14. Taking that rank alone gives each type one card, and types without a fate row are
      // left out.
      if (id % 100 != 14 || !DBTableBase<FateSystemPrototype, int>::has(id)) continue;
      Card c;
      c.id = static_cast<int>(cards.size()) + 1;
      c.cardId = id;
      // Sites simply count up from 1, which keeps them distinct.
      c.fightPos = static_cast<int>(cards.size()) + 1;
      c.rarity = 4;
      // The default skin of type 5001 works out as 500100 + 300001 = 800101.
      c.setSkinID(type * 100 + 300001);
      cards.push_back(c);
      ids.push_back(id);
    }
  }
  std::vector<Card> cards;
  std::vector<int> ids;
};

}  // namespace

TEST_F(DemoFates, EverySentenceNamesItsPartnersAndItsBonus) {
  ASSERT_GE(cards.size(), 6u);
  int height = 0;
  int count = 0;
  engine::Retained<engine::Node> list(HeroFormationFateMenu::setFate(cards, ids, height, true, true, true, count));
  ASSERT_EQ(count, static_cast<int>(cards.size()));
  std::vector<std::string> sentences;
  forEachInTree(list.get(), [&](engine::Node* n) {
    if (auto* row = dynamic_cast<HeroFormationFateMenuCellText*>(n))
      if (auto* text = dynamic_cast<engine::TextHolder*>(row->fateContent())) sentences.push_back(text->text());
  });
  // Without this check an empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(sentences.empty());
  // Finds a sentence whose partner list came out empty, leaving only spaces between "with" and the
  // colon.
  const std::regex noPartner("with *:");
  // Finds a bonus of zero such as "+0%"; "+10%" doesn't match.
  const std::regex nothingGained(R"(\+0(\D|$))");
  // Finds the same word on both sides of the middle dot, as in "Lyra·Lyra", where skin and hero
  // name are equal.
  const std::regex nameTwice(R"((\w+)\xC2\xB7\1)");
  for (const std::string& s : sentences) {
    EXPECT_FALSE(std::regex_search(s, noPartner)) << s;
    EXPECT_FALSE(std::regex_search(s, nothingGained)) << s;
    EXPECT_FALSE(std::regex_search(s, nameTwice)) << s;
    EXPECT_EQ(s.find("DEFAULT LOCALIZED STRING"), std::string::npos) << s;
  }
}
