// The hero page over the demo tables and the demo role's skins: the skin it opens on, the rarities, the skins
// list and the two views.
#include <gtest/gtest.h>

#include <string>

#include "base/NodeUtil.h"
#include "data/DBTableBase.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TextLabel.h"
#include "heroes/growth/HeroDetailDialog.h"
#include "heroes/growth/HeroSkinTableCell.h"
#include "heroes/handbook/HeroHandbookDetailLayer.h"
#include "heroes/handbook/HeroSkillInfoLayer.h"
#include "tests/classes/heroes/handbook/HandbookWorld.h"
#include "tests/classes/runtime/FitCheck.h"

namespace {

// Tags of the page's layout under its panel.
constexpr int kPanel = 1;
constexpr int kName = 3;
constexpr int kSkillView = 8;

// Puts the page in the running tree the way the game reaches it: the page's own factory builds a
// scene, and that scene hangs under the fixture's. The page pointer is not retained, so it is good
// only while that tree stands.
struct HeroPage : HandbookWorld {
  void SetUp() override {
    HandbookWorld::SetUp();
    engine::Scene* s = HeroHandbookDetailLayer::scene();
    // An empty scene and a first child of another class both end as null here, so the assert below
    // covers either case.
    page = dynamic_cast<HeroHandbookDetailLayer*>(s->children().empty() ? nullptr : s->children().front());
    ASSERT_TRUE(page);
    scene->addChild(s);
  }
  engine::Node* part(int tag) const { return page->childByTag(kPanel)->childByTag(tag); }
  // The table's cell is only a wrapper; the skin cell is its child with tag 1. Gives null when the
  // table has no cell at the index.
  HeroSkinTableCell* skinCell(int index) const {
    engine::ListCell* cell = page->getHeroSkinTableView()->cellAtIndex(index);
    return cell ? dynamic_cast<HeroSkinTableCell*>(cell->childByTag(1)) : nullptr;
  }
  void chooseSkin(int index) {
    engine::CellList* table = page->getHeroSkinTableView();
    // Goes through the table's listener, as a tap would, so the page's own handling of a choice
    // runs. The index must have a cell, since its pointer is passed on unchecked.
    table->listener()->touched(table, table->cellAtIndex(index));
  }
  HeroHandbookDetailLayer* page = nullptr;
};

}  // namespace

TEST_F(HeroPage, OpensOnTheWornSkinAtGreenWithWhereToGetFirst) {
  page->setCardCategory(5002);
  EXPECT_EQ(page->getCurrentRarityId(), 0);
  ASSERT_TRUE(page->shownSkin());
  EXPECT_EQ(page->shownSkin()->getId(), 800201);
  ASSERT_TRUE(page->shownHero());
  // Rarity index 0 gives hero 500211 and index 2, in the next test, gives 500213: the last digit
  // is the index plus one.
  EXPECT_EQ(page->shownHero()->getId(), 500211);
  // The skin list's source keeps its own selected id apart from the skin the page shows; the two
  // have to agree from the start, before any choice is made.
  EXPECT_EQ(page->skinSource().getSelectedSkinId(), 800201);
  EXPECT_FALSE(part(kSkillView)->isVisible()) << "the where-to-get list shows first";
  EXPECT_TRUE(page->gotListTable()->isVisible());
  EXPECT_EQ(page->gotListTable()->cellCount(), 2);
  page->onClickShowSkill(nullptr);
  EXPECT_TRUE(part(kSkillView)->isVisible());
  EXPECT_FALSE(page->gotListTable()->isVisible());
}

TEST_F(HeroPage, PurpleShowsItsHeroAndSkillsAndStaysWhenAnotherSkinIsChosen) {
  page->setCardCategory(5002);
  page->onClickRarity(2);
  EXPECT_EQ(page->getCurrentRarityId(), 2);
  ASSERT_TRUE(page->shownHero());
  EXPECT_EQ(page->shownHero()->getId(), 500213);
  auto* view = dynamic_cast<engine::ScrollArea*>(part(kSkillView));
  ASSERT_TRUE(view);
  // A refill has to replace the former content. If choosing a rarity stacked the new skills on the
  // old ones, the container would hold two children here.
  ASSERT_EQ(view->container()->children().size(), 1u);
  engine::Node* holder = view->container()->children().front();
  ASSERT_FALSE(holder->children().empty());
  EXPECT_TRUE(dynamic_cast<HeroSkillInfoLayer*>(holder->children().front()));
  // Choosing a skin must change the skin alone: the rarity stays at 2 and the hero at 500213, not
  // back at the 0 and 500211 the page opens with.
  chooseSkin(1);  // 800202
  EXPECT_EQ(page->skinSource().getSelectedSkinId(), 800202);
  EXPECT_EQ(page->shownSkin()->getId(), 800202);
  EXPECT_EQ(page->getCurrentRarityId(), 2);
  EXPECT_EQ(page->shownHero()->getId(), 500213);
}

TEST_F(HeroPage, AnUnownedSkinIsListedButNotInUse) {
  page->setCardCategory(5002);
  ASSERT_EQ(page->getHeroSkinTableView()->cellCount(), 2);
  HeroSkinTableCell* worn = skinCell(0);
  HeroSkinTableCell* unowned = skinCell(1);
  ASSERT_TRUE(worn && unowned);
  EXPECT_TRUE(worn->selectFlag()->isVisible());
  EXPECT_FALSE(worn->lackLabel()->isVisible());
  EXPECT_FALSE(unowned->selectFlag()->isVisible());
  EXPECT_TRUE(unowned->lackLabel()->isVisible());
  chooseSkin(1);
  // The cells are looked up again after the choice, since the table may have rebuilt them and the
  // earlier pointers could be stale. The flag follows the worn skin and the mask follows the
  // viewed one, so the flag stays on cell 0 while the mask moves there from cell 1.
  EXPECT_FALSE(skinCell(1)->selectFlag()->isVisible()) << "viewing is not wearing";
  EXPECT_FALSE(skinCell(1)->unselectedMask()->isVisible());
  EXPECT_TRUE(skinCell(0)->unselectedMask()->isVisible());
}

// A type with no skins must leave a usable page: an empty list, a null skin and a placeholder in
// the name label.
TEST_F(HeroPage, ATypeWithoutSkinsShowsNoneAndNamesNothing) {
  page->setCardCategory(9999);
  EXPECT_EQ(page->getHeroSkinTableView()->cellCount(), 0);
  EXPECT_EQ(page->shownSkin(), nullptr);
  auto* name = dynamic_cast<engine::TextLabel*>(part(kName));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "DEFAULT LOCALIZED STRING");
}

TEST_F(HeroPage, ThePortraitOpensTheHerosDetail) {
  page->setCardCategory(5001);
  page->onClickEnterDetail(nullptr);
  HeroDetailDialog* dialog = nullptr;
  // The dialog is expected as a direct child of the page, so one opened elsewhere in the scene
  // would not be found.
  for (engine::Node* child : page->children())
    if (auto* d = dynamic_cast<HeroDetailDialog*>(child)) dialog = d;
  EXPECT_TRUE(dialog);
}

TEST_F(HeroPage, TheSkillsPaneShowsEveryTextWholeWithinItsView) {
  for (int type : {5001, 5006}) {
    page->setCardCategory(type);
    page->onClickShowSkill(nullptr);
    auto* view = dynamic_cast<engine::ScrollArea*>(part(kSkillView));
    ASSERT_TRUE(view);
    // The labels sit at different depths under a scrolled container, so both the view and each
    // label are taken to world coordinates before their edges are compared.
    const engine::Rect shown = view->nodeToWorld().apply(engine::Rect(engine::Point::Zero, view->viewSize()));
    int texts = 0;
    forEachInTree(view->container(), [&](engine::Node* n) {
      auto* label = dynamic_cast<engine::TextLabel*>(n);
      // Empty labels have nothing to cut off, and counting them would weaken the check on the
      // number of texts below.
      if (!label || label->text().empty()) return;
      ++texts;
      const engine::Rect box = label->nodeToWorld().apply(engine::Rect(engine::Point::Zero, label->contentSize()));
      EXPECT_GE(box.minX(), shown.minX()) << type << ": " << label->text();
      EXPECT_LE(box.maxX(), shown.maxX()) << type << ": " << label->text();
      // The pane opens on its top: the hero's attributes.
      for (const char* attribute : {"HP", "AD", "AP", "AR", "MR", "MS"})
        if (label->text() == attribute) {
          // Only the attribute captions are held to the view's height. Content further down may
          // lie below the edge until it is scrolled to, so the other texts are checked for width
          // alone.
          EXPECT_GE(box.minY(), shown.minY()) << type << ": " << attribute;
          EXPECT_LE(box.maxY(), shown.maxY()) << type << ": " << attribute;
        }
    });
    // Without a minimum count the checks above would pass on an empty pane, as the visitor would
    // never reach them.
    EXPECT_GT(texts, 10) << type;
  }
  // Runs once after the loop, so it judges the page as the last type, 5006, leaves it.
  EXPECT_EQ(fitProblems(page), "");
}
