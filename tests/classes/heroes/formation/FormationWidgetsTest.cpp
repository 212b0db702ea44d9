/*
 * Checks three formation widgets on their own, each loaded from its layout without the full
 * screen: a main site, an auxiliary site and an attribute row. The tests call the widgets' setters
 * directly and read back visibility, label texts and timelines. Locking depends on the level of
 * the shared User, so a test sets that level before it asks for the state.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/layout/Timelines.h"
#include "engine/ui/TextHolder.h"
#include "heroes/formation/HeroAuxiliaryFormationHeroCell.h"
#include "heroes/formation/HeroAuxiliaryFormationPropertyCell.h"
#include "heroes/formation/HeroFormationHeroSet.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

namespace {

// The placeholder makes a node that is missing or no label fail differently from a label with
// empty text.
std::string textOf(engine::Node* node) {
  auto* holder = dynamic_cast<engine::TextHolder*>(node);
  return holder ? holder->text() : std::string("<no label>");
}

// Gives null when the layout's root isn't a T, so callers check the result before using it.
template <class T>
T* load() {
  return dynamic_cast<T*>(loadCCB(T::kLayout));
}

}  // namespace

using FormationWidgetsTest = GameLayoutFixture;

TEST_F(FormationWidgetsTest, TheSiteLiftsItsEffectAndPlaysOnlyTimelinesItHas) {
  engine::Retained<HeroFormationHeroSet> set(load<HeroFormationHeroSet>());
  ASSERT_NE(set.get(), nullptr);
  ASSERT_NE(set->getEffect(), nullptr);
  scene->addChild(set.get());
  // An unknown name still lifts the effect to z 10, but it must not start any timeline.
  set->setAnimation("No Such Timeline");
  EXPECT_EQ(set->getEffect()->z(), 10);
  EXPECT_TRUE(engine::Timelines::of(set.get())->running().empty());
  set->setAnimation("Fate Timeline_Auxiliary");
  f.stepFor(1);
  EXPECT_EQ(engine::Timelines::of(set.get())->lastCompleted(), "Fate Timeline_Auxiliary");
}

TEST_F(FormationWidgetsTest, AnAuxiliarySiteIsLockedBelowItsOpeningLevelAndOpenAtIt) {
  engine::Retained<HeroAuxiliaryFormationHeroCell> cell(load<HeroAuxiliaryFormationHeroCell>());
  ASSERT_NE(cell.get(), nullptr);
  ASSERT_TRUE(cell->lockNode() && cell->portrait() && cell->levelNode());
  EXPECT_FALSE(cell->portrait()->isVisible());
  // The opening level is inclusive: with 8, a player at level 7 is locked out and one at level 8
  // gets in. checkState also updates the lock node, besides returning the answer.
  cell->setState(8);
  EXPECT_EQ(textOf(cell->lockNode()->childByTag(1)), "8");
  User::Self()->level = 7;
  EXPECT_FALSE(cell->checkState());
  EXPECT_TRUE(cell->lockNode()->isVisible());
  User::Self()->level = 8;
  EXPECT_TRUE(cell->checkState());
  EXPECT_FALSE(cell->lockNode()->isVisible());

  int clicks = 0;
  // Counts a click only if the delegate receives this very cell.
  cell->setClickDelegate([&](HeroAuxiliaryFormationHeroCell* c) { clicks += c == cell.get(); });
  cell->onClickCheckAllHeroes(nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormationWidgetsTest, TheAttributeRowShowsTheShareAndTheIconOfItsKey) {
  loadTexts({{"aux_fa_AR", "Armour"}});
  engine::Retained<HeroAuxiliaryFormationPropertyCell> row(load<HeroAuxiliaryFormationPropertyCell>());
  ASSERT_NE(row.get(), nullptr);
  ASSERT_EQ(row->icons().size(), 7u);
  User::Self()->level = 5;
  // Level 5 is below the opening level 10, so the row's hero cell is locked and its button
  // disabled.
  row->setInformation("fa_AR", 10);
  for (engine::Node* icon : row->icons()) EXPECT_EQ(icon->isVisible(), icon->tag() == 2) << icon->tag();
  EXPECT_EQ(textOf(row->propertyName()), "Armour");
  EXPECT_FALSE(row->heroCell()->button()->isEnabled());
  EXPECT_TRUE(row->heroCell()->lockNode()->isVisible());

  row->setInformation("at_HP", 10);
  for (engine::Node* icon : row->icons()) EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(textOf(row->propertyName()), "Armour") << "an unknown key keeps the name";

  Card card;
  card.id = 9;
  card.cardId = 500111;
  card.fightValue = 1005;
  // The share is 1005 * 0.3 = 301.5 and is shown cut to 301, not rounded to 302.
  row->setCardInfo(card, false, 0.3);
  EXPECT_EQ(textOf(row->propertyNumber()), "301");
  EXPECT_EQ(textOf(row->powerNumber()), "1005");
  EXPECT_EQ(row->heroCell()->cardUid(), 9);
  // The null card hides both numbers, so no values of the previous hero stay visible.
  row->setCardInfo(Card::Null(), true, 0.3);
  EXPECT_FALSE(row->propertyNumber()->isVisible());
  EXPECT_FALSE(row->powerNumber()->isVisible());
}
