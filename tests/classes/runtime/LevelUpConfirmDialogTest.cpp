/*
 * Checks the rows of the level-up dialog and what confirming it does. The fixture adds hero counts
 * for levels 4 to 6, and the tests set the player's level before creating the dialog, because the
 * hero row is worked out from it during creation. Labels are then found by tag inside the panel.
 */
#include "runtime/LevelUpConfirmDialog.h"

#include <gtest/gtest.h>

#include "data/User.h"

#include <string>

#include "data/RoleExpPrototype.h"
#include "engine/ui/TextLabel.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

struct LevelUpTest : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    addRow<RoleExpPrototype>(R"({"iD": 4, "cardnumber": 2})");
    addRow<RoleExpPrototype>(R"({"iD": 5, "cardnumber": 3})");
    addRow<RoleExpPrototype>(R"({"iD": 6, "cardnumber": 3})");
  }
  static engine::Node* panelOf(ConfirmDialog* d) { return d->childByTag(1)->childByTag(1); }
  static std::string textOf(ConfirmDialog* d, int tag) {
    auto* label = dynamic_cast<engine::TextLabel*>(panelOf(d)->childByTag(tag));
    return label ? label->text() : "<none>";
  }
};

struct RowCase {
  const char* name;
  int level;
  const char* heroes;  // "<none>": the third row is removed
  friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class LevelUpRowTest : public LevelUpTest, public ::testing::WithParamInterface<RowCase> {};

}  // namespace

TEST_P(LevelUpRowTest, ThirdRowShowsOnlyWhenTheNewLevelAllowsMoreHeroes) {
  User::Self()->level = GetParam().level;
  ConfirmDialog* dialog = LevelUpConfirmDialog::create(GetParam().level, 42);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(textOf(dialog, 1), std::to_string(GetParam().level));
  EXPECT_EQ(textOf(dialog, 2), "42");
  EXPECT_EQ(textOf(dialog, 4), GetParam().heroes);
  EXPECT_EQ(panelOf(dialog)->childByTag(3) != nullptr, std::string(GetParam().heroes) != "<none>");
}

// Level 5 allows 3 heroes against 2 at level 4, so the row shows "3". Level 6 allows 3 again,
// level 4 has no row for level 3 to compare with, and level 9 has no row itself, so these three
// lose it.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUpRowTest,
                         ::testing::Values(RowCase{"MoreHeroes", 5, "3"}, RowCase{"SameHeroes", 6, "<none>"},
                                           RowCase{"NoRowBefore", 4, "<none>"},
                                           RowCase{"NoRowForTheLevel", 9, "<none>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelUpTest, RowsComeFromThePlayersLevelNotTheArgument) {
  User::Self()->level = 5;
  // The argument 6 fills only the first label. Had it chosen the hero row too, 3 against 3 would
  // have removed that row.
  ConfirmDialog* dialog = LevelUpConfirmDialog::create(6, 10);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(textOf(dialog, 1), "6");
  EXPECT_EQ(textOf(dialog, 4), "3");
}

TEST_F(LevelUpTest, ConfirmHidesRemovesAndCompletes) {
  // Held here because confirming takes the dialog out of the scene, and its parent is read
  // afterwards.
  engine::Retained<ConfirmDialog> dialog = LevelUpConfirmDialog::create(5, 10);
  ASSERT_NE(dialog.get(), nullptr);
  scene->addChild(dialog.get());
  dialog->show();
  f.step();
  int completed = 0;
  dialog->setOnCompleteCallback(CallbackHelper::create([&] { ++completed; }));
  dialog->confirmClicked(nullptr, 32);
  EXPECT_EQ(dialog->parent(), nullptr);
  // The callback is counted only after one more frame, so the test doesn't require it to run
  // inside confirmClicked.
  f.step();
  EXPECT_EQ(completed, 1);
}
