/*
 * Checks the texts the hero detail dialog shows for an owned card and for a bare prototype,
 * together with the static formatters behind its percentages and decimals. The fixture stores an
 * auxiliary formation row and loads two cards into the shared user before each test; a test then
 * builds the dialog from its layout, hands it a card or prototype and gathers the label texts into
 * a set. A set forgets position and repetition, so these checks prove that a value appears, not
 * which label carries it.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <set>
#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/HeroPrototype.h"
#include "data/User.h"
#include "engine/ui/TextHolder.h"
#include "heroes/growth/HeroDetailDialog.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"

namespace {

struct HeroDetailDialogTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    // The key 22 matches the fightPos of card 2 below, whose fightValue of 1000 is what par
    // multiplies.
    addRow<HeroAuxiliaryFormationPrototype>(R"({"iD": 22, "openlv": 1, "par": 0.05, "property": "ad"})");
    Json::Value player;
    const char* text = R"({"card": [
      {"id": 1, "cardId": 500111, "rarity": 2, "level": 7, "ad": 120, "hp": 900, "iarP": 0.155, "imrP": 0.05,
       "as": 1.091, "fightPos": 1, "modifyType": 1},
      {"id": 2, "cardId": 500211, "rarity": 1, "level": 3, "ad": 40, "fightValue": 1000, "fightPos": 22,
       "modifyType": 1}]})";
    ASSERT_TRUE(testing_support::jsoncppRead(text, std::string(text).size(), player));
    User::Self()->LoadFromJson(player);
  }
  // Every text the dialog's labels show.
  static std::set<std::string> texts(engine::Node* root) {
    std::set<std::string> out;
    forEachInTree(root, [&](engine::Node* n) {
      // Nodes that hold no text are passed over, and visibility is not looked at here.
      if (auto* holder = dynamic_cast<engine::TextHolder*>(n)) out.insert(holder->text());
    });
    return out;
  }
};

}  // namespace

TEST(HeroDetailFormats, PercentsAndDecimals) {
  struct Case {
    std::string (*format)(double);
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {HeroDetailDialog::wholePercent, 15, "15%"},       {HeroDetailDialog::wholePercent, 12.7, "13%"},
      {HeroDetailDialog::twoDigitPercent, 12.34, "12%"}, {HeroDetailDialog::twoDigitPercent, 5.678, "5.7%"},
      {HeroDetailDialog::twoDecimals, 1.091, "1.09"},
  };
  // wholePercent rounds 12.7 up to 13%, while twoDigitPercent keeps two significant digits: 12.34
  // loses its decimals and 5.678 keeps one.
  for (const Case& c : cases) EXPECT_EQ(c.format(c.value), c.shown) << c.value;
}

TEST_F(HeroDetailDialogTest, TheLayoutBindsEveryMember) {
  engine::Retained<HeroDetailDialog> d(HeroDetailDialog::make());
  ASSERT_NE(d.get(), nullptr);
  EXPECT_TRUE(d->layoutMembers().unbound().empty());
}

TEST_F(HeroDetailDialogTest, AnOwnedHeroShowsTruncatedSharesAndTheAuxiliaryBonus) {
  struct Case {
    int uid;
    std::vector<std::string> shown;
  };
  // 1000 × 0.05 from the hero in site 22 adds 50 to the attack, whichever hero is shown.
  const Case cases[] = {{1, {"170", "15%", "5%", "1.09", "900", "7"}}, {2, {"90", "3"}}};
  // Card 1 shows 120 + 50 = 170 and card 2 shows 40 + 50 = 90. The iarP of 0.155 must read 15%, so
  // the share is cut and not rounded to 16%.
  for (const Case& c : cases) {
    engine::Retained<HeroDetailDialog> d(HeroDetailDialog::make());
    ASSERT_NE(d.get(), nullptr);
    d->setCard(User::Self()->getCardByUID(c.uid));
    std::set<std::string> shown = texts(d.get());
    for (const auto& t : c.shown) EXPECT_TRUE(shown.count(t)) << c.uid << " lacks " << t;
  }
}

TEST_F(HeroDetailDialogTest, APrototypeShowsItsFractionsAtLevelOne) {
  addRow<HeroPrototype>(R"({"iD": 500211, "rarity": 1, "ba_HP": 500, "ba_AD": 40, "ba_AS": 1.25,
    "at_IAR_P": 0.1234, "at_IMR_P": 0.07, "defaultskin": 800201})");
  engine::Retained<HeroDetailDialog> d(HeroDetailDialog::make());
  ASSERT_NE(d.get(), nullptr);
  d->setCard(*DBTableBase<HeroPrototype, int>::findByID(500211));
  std::set<std::string> shown = texts(d.get());
  // "7%": the magic penetration share keeps its decimals, so a fraction no longer shows 0%.
  for (const char* t : {"1", "40", "500", "1.25", "12%", "7%"}) EXPECT_TRUE(shown.count(t)) << t;
  // 90 would be the prototype's 40 plus the 50 from card 2, which the fixture still has in site
  // 22.
  EXPECT_FALSE(shown.count("90")) << "no auxiliary bonus for a prototype";
}
