// The formation screen driven through the touch router on the stepped clock.
#include <gtest/gtest.h>

#include "engine/layout/Timelines.h"
#include "heroes/formation/HeroAuxiliaryFormationHeroCell.h"
#include "heroes/formation/HeroAuxiliaryFormationPropertyCell.h"
#include "heroes/formation/HeroFormationFateMenu.h"
#include "heroes/formation/HeroPickupLayer.h"
#include "tests/classes/heroes/formation/FormationFixture.h"

namespace {

using HeroFormationLayerTest = FormationFixture;

}  // namespace

// Each row starts from a new player and screen, touches one hero in the grid, then checks the tip,
// the hero's site and the changed flag. The two control rows show that the limit is inclusive: the
// same third hero is taken with a limit of 9 and refused with 8.
TEST_F(HeroFormationLayerTest, GridTouchesPlaceRemoveOrRefuse) {
  struct Case {
    const char* what;
    // Maps a hero's uid to its site: 1 to 6 are main sites, 21 and up auxiliary ones. Heroes left
    // out of the map stand on no site, which siteOf() gives as 0.
    std::map<int, int> sites;
    int level;
    int control;
    int touched;
    std::string tip;  // the key shown (texts are the keys here), empty for none
    int site;         // the touched hero's site afterwards
  };
  const Case cases[] = {
      {"a main hero leaves", {{1, 1}}, 5, 11, 1, "", 0},
      {"at the level's cardnumber", {{1, 1}, {2, 2}, {4, 3}, {5, 5}}, 5, 11, 3, "error6", 0},
      {"five without a row", {{1, 1}, {2, 2}, {4, 3}, {5, 4}}, 9, 11, 6, "", 5},
      {"five without a row, reached", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 9, 20, 6, "error6", 0},
      {"the type stands on a main site", {{1, 1}}, 5, 11, 8, "error7", 0},
      {"the type stands on an auxiliary site", {{6, 21}}, 5, 11, 9, "error55", 0},
      {"control equal to the limit", {{1, 1}, {7, 2}}, 5, 9, 2, "", 3},
      {"control one above the limit", {{1, 1}, {7, 2}}, 5, 8, 2, "error9", 0},
      {"profession tag 15 from site 4", {{1, 1}}, 5, 11, 3, "", 4},
      {"profession tag 15 with 4 to 6 full", {{2, 4}, {4, 5}, {5, 6}}, 9, 11, 3, "", 1},
      {"other tags from site 1", {{1, 2}}, 5, 11, 2, "", 1},
      {"five on main sites: no free site", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 10, 20, 7, "", -1},
  };
  for (const Case& c : cases) {
    // gtest has already called SetUp() once for the whole test. It is called again here so that no
    // row sees the sites, tips or changed flag left by the row before.
    SetUp();
    player(c.sites, c.level, c.control);
    ASSERT_NE(open(), nullptr) << c.what;
    tapHero(c.touched);
    std::vector<std::string> shown = tips();
    // A row without a tip is compared with an empty list, so an unexpected message fails as well
    // as a wrong one.
    EXPECT_EQ(shown, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip}) << c.what;
    EXPECT_EQ(siteOf(c.touched), c.site) << c.what;
    // A refusal must leave the formation unchanged, so in these rows the flag is set exactly when
    // no tip is shown.
    EXPECT_EQ(layer->isChanged(), c.tip.empty()) << c.what;
    // The screen is taken off the stage and a frame is stepped before the next row opens its own,
    // since tapHero() and tips() should meet only one screen.
    engine::Stage::shared().pop();
    f.stepFrames(1);
  }
}

// A touch on a hero that already stands on an auxiliary site only opens a question. Nothing moves
// and the changed flag stays clear until confirmClicked(); backClicked() drops the move, and the
// same touch can then ask again.
TEST_F(HeroFormationLayerTest, AnAuxiliaryHeroMovesToTheMainLineupOnlyWhenConfirmed) {
  player({{6, 21}});
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(layer->auxCell(0)->cardUid(), 6);
  tapHero(6);
  ErrorDialog* box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "msg_42");
  box->backClicked(nullptr, 0);
  f.stepFrames(2);
  EXPECT_EQ(siteOf(6), 21);
  EXPECT_FALSE(layer->isChanged());
  tapHero(6);
  messageBox()->confirmClicked(nullptr, 0);
  // The confirmed move frees site 21 and takes site 1, the first free main site. The frames are
  // needed before the checks because the site's button gets the hero's index as its tag only on a
  // reload in a later frame.
  f.stepFrames(2);
  EXPECT_EQ(siteOf(6), 1);
  EXPECT_TRUE(layer->auxCell(0)->isNull());
  EXPECT_TRUE(layer->isChanged());
  EXPECT_EQ(layer->heroSet(1)->getButton()->tag(), indexOf(6)) << "the site is reloaded on the next frame";
}

TEST_F(HeroFormationLayerTest, DragAndDropExchangesMovesOrRemoves) {
  player({{1, 1}, {2, 2}});
  ASSERT_NE(open(), nullptr);
  // Both sites are occupied, so the drop swaps them: uid 1 goes from 1 to 2 and uid 2 from 2 to 1.
  // The drag sprite must be gone afterwards and the grid must take touches again, as it is
  // switched off during a drag.
  touches.drag(siteCentre(1), siteCentre(2), 4);
  f.stepFrames(1);
  EXPECT_EQ(siteOf(1), 2);
  EXPECT_EQ(siteOf(2), 1);
  EXPECT_EQ(layer->dragSprite(), nullptr);
  EXPECT_TRUE(layer->grid()->isTouchEnabled());

  // After the swap, site 1 holds uid 2, so this drag moves uid 2 to the empty site 5 and leaves
  // uid 1 on site 2.
  touches.drag(siteCentre(1), siteCentre(5), 4);
  f.stepFrames(1);
  EXPECT_EQ(siteOf(2), 5) << "an empty site takes the hero";
  EXPECT_EQ(siteOf(1), 2);

  // The middle of the visible grid is worked out in the grid's own coordinates and then converted,
  // because touches are sent in world coordinates.
  const engine::Size view = layer->grid()->viewSize();
  touches.drag(siteCentre(5), layer->grid()->toWorldSpace(engine::Point(view.width / 2, view.height / 2)), 20);
  f.stepFrames(1);
  EXPECT_EQ(siteOf(2), 0) << "a drop on the grid removes the hero";
  EXPECT_TRUE(layer->isChanged());
}

// A cancel is not a drop: the hero keeps its site and the sprite stays on screen. The next
// complete drag, made with another touch id, must still work and must leave no sprite behind.
TEST_F(HeroFormationLayerTest, ACancelledTouchKeepsTheDraggedArt) {
  player({{1, 1}});
  ASSERT_NE(open(), nullptr);
  engine::Point from = siteCentre(1);
  touches.down(1, from);
  // A move of five points each way is already enough to start the drag, which creates the sprite
  // and switches off the grid's touches.
  touches.move(1, from + engine::Point(5, 5));
  ASSERT_NE(layer->dragSprite(), nullptr);
  EXPECT_FALSE(layer->grid()->isTouchEnabled());
  touches.cancel(1, from);
  f.stepFrames(1);
  EXPECT_NE(layer->dragSprite(), nullptr);
  EXPECT_EQ(siteOf(1), 1);
  touches.down(2, from);
  touches.move(2, siteCentre(3));
  touches.up(2, siteCentre(3));
  f.stepFrames(1);
  EXPECT_EQ(layer->dragSprite(), nullptr);
  EXPECT_EQ(siteOf(1), 3);
}

// At level 4 the toggle must show one tip and leave the main panel in front. The screen itself
// opens normally, so the lock is checked when the toggle is clicked.
TEST_F(HeroFormationLayerTest, TheAuxiliaryPanelIsLockedBelowItsLevel) {
  player({}, 4);
  ASSERT_NE(open(), nullptr);
  layer->onClickToggle(nullptr);
  EXPECT_TRUE(layer->mainPanel()->isVisible());
  EXPECT_FALSE(layer->auxiliaryPanel()->isVisible());
  EXPECT_EQ(tips().size(), 1u);
}

// Auxiliary cells count from 0 and sites from 21, so cell 1 is site 22 and cell 2 is site 23.
// Level 6 opens site 22 but not yet 23, which gives one open and one locked cell to compare.
TEST_F(HeroFormationLayerTest, AuxiliarySitesShowTheirHeroesAndLocks) {
  player({{6, 21}}, 6);
  ASSERT_NE(open(), nullptr);
  layer->onClickToggle(nullptr);
  EXPECT_TRUE(layer->auxiliaryPanel()->isVisible());
  // The grid belongs to the main panel and must not take touches while the auxiliary panel is in
  // front.
  EXPECT_FALSE(layer->grid()->isTouchEnabled());
  EXPECT_FALSE(layer->auxCell(0)->isNull());
  EXPECT_EQ(layer->auxRow(0)->heroCell()->cardUid(), 6);
  EXPECT_TRUE(layer->auxCell(1)->button()->isEnabled()) << "site 22 opens at level 6";
  EXPECT_FALSE(layer->auxCell(1)->lockNode()->isVisible());
  EXPECT_FALSE(layer->auxCell(2)->button()->isEnabled());
  EXPECT_TRUE(layer->auxCell(2)->lockNode()->isVisible());
}

namespace {

struct PickerCase : FormationFixture {
  // Opens the picker the way a player does, by toggling the panel and touching the cell's button.
  // The picker is then looked up by type in the running scene's tree, and the result is null if
  // none opened.
  HeroPickupLayer* openPicker(int auxIndex) {
    layer->onClickToggle(nullptr);
    touches.tapNode(layer->auxCell(auxIndex)->button());
    f.stepFrames(2);
    HeroPickupLayer* picker = nullptr;
    forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
      if (auto* p = dynamic_cast<HeroPickupLayer*>(n)) picker = p;
    });
    return picker;
  }
  // Rows are addressed by uid because their order follows the heroes' sites. The uid is turned
  // into a row index, and the touch goes to the row node inside that list cell. A uid missing from
  // the list is reported as a failure instead of being passed over.
  void pick(HeroPickupLayer* picker, int uid) {
    for (std::size_t i = 0; i < picker->cards().size(); ++i) {
      if (picker->cards()[i].id != uid) continue;
      engine::ListCell* cell = picker->grid()->cellAtIndex(static_cast<int>(i));
      ASSERT_NE(cell, nullptr) << uid;
      touches.tapNode(cell->childByTag(HeroPickupLayer::kRowTag));
      f.stepFrames(2);
      return;
    }
    ADD_FAILURE() << "no row for " << uid;
  }
  // Looks in the scene tree rather than at a pointer, so a picker that has been removed but is
  // still retained by a test counts as closed.
  bool pickerOpen() {
    bool found = false;
    forEachInTree(engine::Stage::shared().running(),
                  [&](engine::Node* n) { found |= !!dynamic_cast<HeroPickupLayer*>(n); });
    return found;
  }
};

}  // namespace

TEST_F(PickerCase, PickingPlacesRefusesOrRemoves) {
  player({{1, 1}, {6, 21}}, 11);
  ASSERT_NE(open(), nullptr);
  // Cell 1 stands for site 22, which is empty here. Both refusals below concern the hero's type,
  // so they hold although the site itself is free.
  HeroPickupLayer* picker = openPicker(1);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->cards().front().id, 6) << "auxiliary heroes first, highest site first";

  pick(picker, 9);  // the type of the hero on site 21
  EXPECT_EQ(tips(), std::vector<std::string>{"error55"});
  EXPECT_TRUE(pickerOpen()) << "the picker stays open after a refusal";
  touches.tap(engine::Point(1, 1));  // the tip takes the next touch and goes
  f.stepFrames(1);
  pick(picker, 8);  // the type of the main hero on site 1
  EXPECT_EQ(tips(), std::vector<std::string>{"error7"});
  touches.tap(engine::Point(1, 1));
  f.stepFrames(1);

  // Uid 2 stands nowhere and shares no type with a placed hero, so the pick is accepted at once:
  // the picker closes and site 22 is filled.
  pick(picker, 2);
  EXPECT_FALSE(pickerOpen());
  EXPECT_EQ(siteOf(2), 22);
  EXPECT_EQ(layer->auxCell(1)->cardUid(), 2);
  EXPECT_TRUE(layer->isChanged());

  picker = openPicker(1);
  pick(picker, 2);  // the hero shown on the site removes itself
  EXPECT_EQ(siteOf(2), 0);
  EXPECT_TRUE(layer->auxCell(1)->isNull());

  // Cell 2 is site 23. A hero that is already auxiliary moves without a question, and its old cell
  // must become empty so that it never stands on two sites.
  picker = openPicker(2);
  pick(picker, 6);  // an auxiliary hero moves from site 21 to 23
  EXPECT_EQ(siteOf(6), 23);
  EXPECT_TRUE(layer->auxCell(0)->isNull());
  EXPECT_EQ(layer->auxCell(2)->cardUid(), 6);
}

// Taking a hero out of the main lineup needs a confirmation, here message msg_43, before uid 1
// goes from site 1 to 21. Closing the picker instead must leave the sites as they are.
TEST_F(PickerCase, AMainHeroAsksBeforeMovingAndClosingPicksNothing) {
  player({{1, 1}}, 11);
  ASSERT_NE(open(), nullptr);
  HeroPickupLayer* picker = openPicker(0);
  ASSERT_NE(picker, nullptr);
  pick(picker, 1);
  ErrorDialog* box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), "msg_43");
  box->confirmClicked(nullptr, 0);
  f.stepFrames(2);
  EXPECT_EQ(siteOf(1), 21);
  EXPECT_FALSE(pickerOpen());

  // The picker leaves the tree when it closes. Retaining it keeps the object alive, so its result
  // fields can still be read: row -1 and uid 0 mean that nothing was picked.
  engine::Retained<HeroPickupLayer> closed(openPicker(1));
  ASSERT_NE(closed.get(), nullptr);
  closed->closeClicked(nullptr);
  f.stepFrames(2);
  picker = closed.get();
  EXPECT_EQ(picker->_selectedIndex, -1);
  EXPECT_EQ(picker->_selectedCardUID, 0);
  EXPECT_FALSE(pickerOpen());
  EXPECT_EQ(siteOf(1), 21);
}

TEST_F(HeroFormationLayerTest, PlacementsFlashTheSitesOfCompletedFates) {
  // uid 1's fate needs type 5002 (uid 2); uid 4's needs uid 2 and the auxiliary uid 6.
  addRow<FateSystemPrototype>(R"({"iD":500111,"fates":[{"actives":[{"cardId":5002,"type":1,"param":1}],"index":1}]})");
  addRow<FateSystemPrototype>(
      R"({"iD":500411,"fates":[{"actives":[{"cardId":5002,"type":1,"param":1},{"cardId":5006,"type":1,"param":1}],"index":1}]})");
  player({{1, 1}, {4, 3}, {6, 21}}, 11);
  ASSERT_NE(open(), nullptr);
  tapHero(2);
  // Entry i of the states is site i + 1. Site 2 belongs to both completed fates, and the auxiliary
  // state 2 wins there over the plain state 1, which gives 1, 2, 2 for the first three sites.
  ASSERT_EQ(siteOf(2), 2);
  // uid 1's fate flashes sites 1 and 2 plainly; uid 4's, with its auxiliary partner, sites 2 and 3.
  EXPECT_EQ(layer->siteFateStates().values(), (std::vector<int>{1, 2, 2, 0, 0, 0}));
  EXPECT_EQ(engine::Timelines::of(layer->heroSet(1))->running(), "Fate Timeline");
  EXPECT_EQ(engine::Timelines::of(layer->heroSet(2))->running(), "Fate Timeline_Auxiliary");
  EXPECT_EQ(engine::Timelines::of(layer->heroSet(3))->running(), "Fate Timeline_Auxiliary");
  EXPECT_TRUE(engine::Timelines::of(layer->heroSet(4))->running().empty());

  // uid 6 leaves and comes back through the picker: uid 4's fate flashes the auxiliary cell only.
  layer->onClickToggle(nullptr);
  touches.tapNode(layer->auxCell(0)->button());
  f.stepFrames(2);
  HeroPickupLayer* picker = nullptr;
  forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
    if (auto* p = dynamic_cast<HeroPickupLayer*>(n)) picker = p;
  });
  ASSERT_NE(picker, nullptr);
  // The choice is written straight into the picker and handed to onPicked(), without touching a
  // row. Uid 6 is the hero shown on cell 0, so picking it there removes it.
  picker->_selectedCardUID = 6;
  layer->onPicked(picker, 0);
  ASSERT_EQ(siteOf(6), 0);
  layer->onClickButtonDelegate(layer->auxCell(1));
  f.stepFrames(2);
  forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
    if (auto* p = dynamic_cast<HeroPickupLayer*>(n)) picker = p;
  });
  picker->_selectedCardUID = 6;
  layer->onPicked(picker, 1);
  EXPECT_EQ(siteOf(6), 22);
  EXPECT_EQ(layer->siteFateStates().values(), (std::vector<int>{0, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(engine::Timelines::of(layer->auxCell(1))->running(), "Fate Timeline");
}

// With no changes, closing asks nothing and runs the completion callback once. A second close
// finds no callback and does nothing.
TEST_F(HeroFormationLayerTest, LeavingWithoutChangesRunsTheCallbackAndWithoutOneStays) {
  player({{1, 1}});
  ASSERT_NE(open(), nullptr);
  int runs = 0;
  layer->setOnCompleteCallback(CallbackHelper::create([&] { ++runs; }));
  layer->closeClicked(nullptr);
  f.stepFrames(1);
  EXPECT_EQ(runs, 1);
  layer->closeClicked(nullptr);
  f.stepFrames(1);
  EXPECT_EQ(runs, 1) << "the callback runs once and is forgotten";
  EXPECT_EQ(messageBox(), nullptr);
}

TEST_F(HeroFormationLayerTest, TheFateListShowsThePlacedHeroesUnlessLocked) {
  player({{1, 1}, {6, 21}}, 2);
  ASSERT_NE(open(), nullptr);
  layer->onClickCheckFate(nullptr);
  EXPECT_EQ(tips().size(), 1u) << "the fate list opens at level 3";
  // The level is raised while the screen stays open, so the lock must be read at each click and
  // not kept from the opening. Main and auxiliary heroes both appear in the list.
  User::Self()->level = 3;
  layer->onClickCheckFate(nullptr);
  f.stepFrames(2);
  HeroFormationFateMenu* menu = nullptr;
  forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
    if (auto* m = dynamic_cast<HeroFormationFateMenu*>(n)) menu = m;
  });
  ASSERT_NE(menu, nullptr);
  std::vector<int> uids;
  for (const Card& c : menu->cards()) uids.push_back(c.id);
  EXPECT_EQ(uids, (std::vector<int>{1, 6}));
}
