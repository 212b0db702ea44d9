// The handbook screen against the local server's demo world: what waits for the books, how often each is asked
// for, the lists, the progress, and refusals.
#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>
#include <vector>

#include "data/CardCategoryPrototype.h"
#include "data/DBTableBase.h"
#include "data/EquipBookPrototype.h"
#include "data/User.h"
#include "devserver/Delta.h"
#include "devserver/SocketCall.h"
#include "devserver/SocketReply.h"
#include "engine/ui/TapItem.h"
#include "heroes/HandbookScene.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "tests/classes/heroes/HandbookWorld.h"

namespace {

// Tags of the screen's layout: the panel, its menu, and the items in it.
constexpr int kPanel = 1;
// The filters use four tags in a row, 10 to 13, so a filter's item is kFilterItem0 plus its
// number.
constexpr int kMenu = 4;
constexpr int kFilterItem0 = 10;
constexpr int kToggleItem = 20;
constexpr int kCloseItem = 21;

// Helpers to open the handbook, read its inputs and wait for what the server's replies bring
// about.
struct HandbookScreen : HandbookWorld {
  // Starts the scene and steps one frame, but does not wait for the book, so a test can still see
  // the screen as it is before the reply. Null if the scene did not start or its first child is
  // not the handbook.
  HandbookScene* open() {
    engine::Scene* s = GameManager::sharedGameManager()->runSceneWithID(kSceneHandbook, kTransitionNone);
    EXPECT_TRUE(s);
    f.step();
    return s && !s->children().empty() ? dynamic_cast<HandbookScene*>(s->children().front()) : nullptr;
  }
  static engine::TapItem* item(HandbookScene* screen, int tag) {
    engine::Node* menu = screen->childByTag(kPanel) ? screen->childByTag(kPanel)->childByTag(kMenu) : nullptr;
    return menu ? dynamic_cast<engine::TapItem*>(menu->childByTag(tag)) : nullptr;
  }
  // "1" for an enabled item, "0" for a disabled one: the four filters, the toggle, close.
  static std::string inputs(HandbookScene* screen) {
    std::string out;
    for (int tag : {kFilterItem0, kFilterItem0 + 1, kFilterItem0 + 2, kFilterItem0 + 3, kToggleItem, kCloseItem}) {
      engine::TapItem* i = item(screen, tag);
      // A missing item reads as "0" too, so a "0" alone does not prove that the item is there.
      out += i && i->isEnabled() ? '1' : '0';
    }
    return out;
  }
  // The hero grid becomes visible with the arrival of its book, which makes it the sign to wait
  // for.
  bool heroBookShown(HandbookScene* screen) {
    return waitFor([screen] { return screen->heroGrid() && screen->heroGrid()->isVisible(); });
  }
  // Waits for an error dialog among the running scene's children and returns the last one, or null
  // if none appears in time. The scene owns the dialog.
  ErrorDialog* messageBox() {
    std::vector<ErrorDialog*> boxes;
    waitFor([&] {
      // The predicate may run many times, so the list is emptied to drop pointers from an earlier
      // pass.
      boxes.clear();
      for (engine::Node* child : engine::Stage::shared().running()->children())
        if (auto* box = dynamic_cast<ErrorDialog*>(child)) boxes.push_back(box);
      return !boxes.empty();
    });
    return boxes.empty() ? nullptr : boxes.back();
  }
};

}  // namespace

TEST_F(HandbookScreen, EveryInputWaitsForTheHeroBook) {
  HandbookScene* screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(inputs(screen), "000000");
  EXPECT_FALSE(screen->heroGrid()->isVisible());
  EXPECT_FALSE(screen->equipGrid()->isVisible());
  ASSERT_TRUE(heroBookShown(screen));
  EXPECT_EQ(inputs(screen), "011111") << "the active filter stays disabled";
  // The demo role's book: 2 + 2 + 1 + 2 of six types at most 4 each.
  EXPECT_NEAR(screen->progressRatio(), 7.0 / 24.0, 1e-9);
  // A cell for each of the six types, including the two that add nothing to the progress.
  EXPECT_EQ(screen->heroGrid()->cellCount(), 6);
}

TEST_F(HandbookScreen, TheHeroBookIsAskedForOnEveryVisitTheEquipmentBookOncePerVisit) {
  HandbookScene* first = open();
  ASSERT_TRUE(heroBookShown(first));
  // Three toggles end on the equipment side. They show it twice, yet its book is requested once,
  // as the counts below confirm.
  for (int i = 0; i < 3; ++i) {
    first->onClickToggle(nullptr);
    ASSERT_TRUE(waitFor([first] { return item(first, kToggleItem)->isEnabled(); }));
  }
  EXPECT_FALSE(first->isShowingHeroes());
  EXPECT_TRUE(first->equipGrid()->isVisible());
  EXPECT_EQ(sent("CSQ_GetHandbook"), 1u);
  EXPECT_EQ(sent("CSQ_GetEquipbook"), 1u);

  // The counts cover both visits, so 2 means one more request for this visit.
  HandbookScene* second = open();
  ASSERT_TRUE(heroBookShown(second));
  second->onClickToggle(nullptr);
  second->onClickToggle(nullptr);
  ASSERT_TRUE(waitFor([this] { return sent("CSQ_GetEquipbook") == 2; }));
  EXPECT_EQ(sent("CSQ_GetHandbook"), 2u);
}

TEST_F(HandbookScreen, AFilterChangeReloadsBothGridsAndTheEquipmentBookHasNoAllList) {
  HandbookScene* screen = open();
  ASSERT_TRUE(heroBookShown(screen));
  // The expected ids are gathered from the table itself, in its order, so the test does not depend
  // on which pieces the demo data holds.
  std::vector<int> typeOne;
  for (auto it = DBTableBase<EquipBookPrototype, int>::begin(); it != DBTableBase<EquipBookPrototype, int>::end(); ++it)
    if (it->second.type == 1) typeOne.push_back(it->first);
  ASSERT_FALSE(typeOne.empty());
  EXPECT_EQ(screen->equipSource().selected(), typeOne) << "filter 0 is type 1";
  EXPECT_EQ(screen->equipGrid()->cellCount(), static_cast<int>(typeOne.size())) << "hidden, yet filled";

  screen->showFilter(3);
  EXPECT_EQ(screen->getActiveId(), 3);
  // The fourth digit is the item of filter 3, now the active one, and the first filter can be used
  // again.
  EXPECT_EQ(inputs(screen), "111011");
  EXPECT_EQ(screen->heroGrid()->cellCount(), static_cast<int>(screen->heroSource().selected().size()));
  EXPECT_EQ(screen->equipGrid()->cellCount(), static_cast<int>(screen->equipSource().list(3).size()));
  EXPECT_EQ(screen->heroSource().selected(), (std::vector<int>{5004, 5005}));
}

TEST_F(HandbookScreen, ARefusedBookLeavesOnlyCloseAndOnlyOnceItsBoxIsConfirmed) {
  // Must be in place before the scene opens, because opening it already sends the request.
  server->server().onSocket(
      "CSQ_GetHandbook", [](devserver::SocketCall&) { return devserver::SocketReply::failure(9, "no books today"); });
  HandbookScene* screen = open();
  ErrorDialog* box = messageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->message(), "no books today");
  EXPECT_EQ(inputs(screen), "000000");
  // While the box is open even close is disabled. Confirming it frees close alone, since there is
  // still no book to filter or toggle.
  box->confirmClicked(nullptr, 32);
  f.step();
  EXPECT_EQ(inputs(screen), "000001");
  EXPECT_FALSE(screen->heroGrid()->isVisible());
}

TEST_F(HandbookScreen, TheNextVisitShowsAnAdvancedHeroAndANewPiece) {
  HandbookScene* first = open();
  ASSERT_TRUE(heroBookShown(first));
  const double before = first->progressRatio();
  ASSERT_EQ(User::Self()->getBestRarityOfCard(5003), 1);
  ASSERT_FALSE(User::Self()->hasEquipOwned(400012));
  // Changes the role on the server alone. The client hears nothing of it until the second visit
  // asks for its books again, which is what the test relies on.
  onServer([](devserver::World& w, devserver::PlayerState& player) {
    devserver::Delta change(player, w.nowMs());
    Json::Value advanced(Json::objectValue);
    advanced["id"] = 7001;
    // This card counts under type 5003, whose best rarity goes from 1 to 3. That adds 2 of the 24
    // possible steps to the progress.
    advanced["cardId"] = 500313;
    advanced["rarity"] = 3;
    change.upsert("card", advanced);
    Json::Value piece(Json::objectValue);
    piece["id"] = 7002;
    piece["equipId"] = 400012;
    change.upsert("equip", piece);
  });

  HandbookScene* second = open();
  ASSERT_TRUE(heroBookShown(second));
  EXPECT_EQ(User::Self()->getBestRarityOfCard(5003), 3);
  EXPECT_NEAR(second->progressRatio(), before + 2.0 / 24.0, 1e-9);
  // The hero book does not bring the new piece into view; the equipment book has to be opened for
  // it.
  second->onClickToggle(nullptr);
  ASSERT_TRUE(waitFor([second] { return second->equipGrid()->isVisible(); }));
  EXPECT_TRUE(User::Self()->hasEquipOwned(400012));
}

TEST(HandbookProgress, TenTypesFiveGoldenReadFiftyAndAnEmptyBookNothing) {
  // With no types at all the highest possible sum is 0, and the ratio must be 0 rather than the
  // result of a division by zero.
  DBTableBase<CardCategoryPrototype, int>::clear();
  engine::Retained<HandbookScene> empty(HandbookScene::create());
  EXPECT_EQ(empty->progressRatio(), 0.0);
  std::string books = "[";
  for (int type = 9001; type <= 9010; ++type) {
    CardCategoryPrototype row;
    row.config = type;
    DBTableBase<CardCategoryPrototype, int>::addData(type, row);
    // Only the first five of the ten types get an entry, each at the top rarity of 4: 5 * 4 out of
    // 10 * 4 gives 0.5. Types without an entry still count in the divisor.
    if (type <= 9005)
      books += std::string(type > 9001 ? "," : "") + R"({"config":)" + std::to_string(type) + R"(,"rarity":4})";
  }
  Json::Value reply;
  Json::Reader().parse("{\"handbooks\":" + books + "]}", reply);
  User::Self()->LoadFromJson(reply);
  engine::Retained<HandbookScene> screen(HandbookScene::create());
  EXPECT_DOUBLE_EQ(screen->progressRatio(), 0.5);
}
