// The handbook screen against the local server's demo world: what waits for the books, how often each is asked
// for, the lists, the progress, and refusals.
#include <gtest/gtest.h>

#include <json/reader.h>

#include <string>
#include <vector>

#include "data/CardCategoryPrototype.h"
#include "data/DBTableBase.h"
#include "data/EquipBookPrototype.h"
#include "data/EquipPrototype.h"
#include "data/User.h"
#include "devserver/Delta.h"
#include "devserver/SocketCall.h"
#include "devserver/SocketReply.h"
#include "engine/ui/TapItem.h"
#include "heroes/ScreenPost.h"
#include "heroes/handbook/EquipHandbookDetailLayer.h"
#include "heroes/handbook/HandbookScene.h"
#include "heroes/handbook/HeroHandbookDetailLayer.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "tests/classes/heroes/handbook/HandbookWorld.h"
#include "tests/support/TouchInjector.h"

namespace {

// Tags of the screen's layout: the panel, its menu, and the items in it.
constexpr int kPanel = 1;
constexpr int kMenu = 4;
// The four filters take the tags 10 to 13, so a filter's number is added to this one.
constexpr int kFilterItem0 = 10;
constexpr int kToggleItem = 20;
constexpr int kCloseItem = 21;

struct HandbookScreen : HandbookWorld {
  HandbookScene* open() {
    // Opening through the game manager keeps its current scene id up to date, which the page tests
    // rely on. Without a transition the new scene runs at once, and one step is enough before it
    // is used.
    engine::Scene* s = GameManager::sharedGameManager()->runSceneWithID(kSceneHandbook, kTransitionNone);
    EXPECT_TRUE(s);
    f.step();
    return s && !s->children().empty() ? dynamic_cast<HandbookScene*>(s->children().front()) : nullptr;
  }
  static engine::TapItem* item(HandbookScene* screen, int tag) {
    // A missing panel or menu gives null here rather than a crash.
    engine::Node* menu = screen->childByTag(kPanel) ? screen->childByTag(kPanel)->childByTag(kMenu) : nullptr;
    return menu ? dynamic_cast<engine::TapItem*>(menu->childByTag(tag)) : nullptr;
  }
  // "1" for an enabled item, "0" for a disabled one: the four filters, the toggle, close.
  static std::string inputs(HandbookScene* screen) {
    std::string out;
    for (int tag : {kFilterItem0, kFilterItem0 + 1, kFilterItem0 + 2, kFilterItem0 + 3, kToggleItem, kCloseItem}) {
      engine::TapItem* i = item(screen, tag);
      // A missing item reads as 0 too, so an expected 1 proves both that the item exists and that
      // it is enabled.
      out += i && i->isEnabled() ? '1' : '0';
    }
    return out;
  }
  bool heroBookShown(HandbookScene* screen) {
    // The hero grid stays hidden until its book has arrived, so its visibility serves as the sign
    // that the reply was handled.
    return waitFor([screen] { return screen->heroGrid() && screen->heroGrid()->isVisible(); });
  }
  // The first child of the running scene once the push's transition is over.
  engine::Node* pageOnTop() {
    // 120 frames cover the transition; before it ends, the running scene may still be the one that
    // was left.
    f.stepFrames(120);
    engine::Scene* running = engine::Stage::shared().running();
    return running && !running->children().empty() ? running->children().front() : nullptr;
  }
  ErrorDialog* messageBox() {
    std::vector<ErrorDialog*> boxes;
    waitFor([&] {
      // The list is rebuilt on every poll, so it holds no box from an earlier one.
      boxes.clear();
      for (engine::Node* child : engine::Stage::shared().running()->children())
        if (auto* box = dynamic_cast<ErrorDialog*>(child)) boxes.push_back(box);
      return !boxes.empty();
    });
    // If several boxes are up, the one added last is returned; if none appears while waiting,
    // null.
    return boxes.empty() ? nullptr : boxes.back();
  }
};

}  // namespace

TEST_F(HandbookScreen, EveryInputWaitsForTheHeroBook) {
  HandbookScene* screen = open();
  ASSERT_TRUE(screen);
  // The request is still unanswered here, so even the close item is disabled.
  EXPECT_EQ(inputs(screen), "000000");
  EXPECT_FALSE(screen->heroGrid()->isVisible());
  EXPECT_FALSE(screen->equipGrid()->isVisible());
  ASSERT_TRUE(heroBookShown(screen));
  EXPECT_EQ(inputs(screen), "011111") << "the active filter stays disabled";
  // The demo role's book: 2 + 2 + 1 + 2 of twelve types at most 4 each.
  EXPECT_NEAR(screen->progressRatio(), 7.0 / 48.0, 1e-9);
  // A cell for every type, including those the role has never owned.
  EXPECT_EQ(screen->heroGrid()->cellCount(), 12);
}

TEST_F(HandbookScreen, TheHeroBookIsAskedForOnEveryVisitTheEquipmentBookOncePerVisit) {
  HandbookScene* first = open();
  ASSERT_TRUE(heroBookShown(first));
  // Three toggles end on the equipment side: there, back and there again. Waiting for the toggle
  // to be enabled lets each switch finish, and the first one needs the server's answer.
  for (int i = 0; i < 3; ++i) {
    first->onClickToggle(nullptr);
    ASSERT_TRUE(waitFor([first] { return item(first, kToggleItem)->isEnabled(); }));
  }
  EXPECT_FALSE(first->isShowingHeroes());
  EXPECT_TRUE(first->equipGrid()->isVisible());
  EXPECT_EQ(sent("CSQ_GetHandbook"), 1u);
  // The second look at the equipment reuses the book fetched by the first.
  EXPECT_EQ(sent("CSQ_GetEquipbook"), 1u);

  HandbookScene* second = open();
  ASSERT_TRUE(heroBookShown(second));
  // The two toggles follow each other without a wait, so the second one comes before any frame has
  // passed.
  second->onClickToggle(nullptr);
  second->onClickToggle(nullptr);
  // The counts run over both visits: a total of 2 is one request for each.
  ASSERT_TRUE(waitFor([this] { return sent("CSQ_GetEquipbook") == 2; }));
  EXPECT_EQ(sent("CSQ_GetHandbook"), 2u);
}

TEST_F(HandbookScreen, AFilterChangeReloadsBothGridsAndTheEquipmentBookHasNoAllList) {
  HandbookScene* screen = open();
  ASSERT_TRUE(heroBookShown(screen));
  // The expected ids are taken from the table itself, in its own order, so the check holds
  // whatever rows the demo data contains.
  std::vector<int> typeOne;
  for (auto it = DBTableBase<EquipBookPrototype, int>::begin(); it != DBTableBase<EquipBookPrototype, int>::end(); ++it)
    if (it->second.type == 1) typeOne.push_back(it->first);
  ASSERT_FALSE(typeOne.empty());
  // For heroes filter 0 shows all twelve types; for equipment the same filter already narrows the
  // list to one type.
  EXPECT_EQ(screen->equipSource().selected(), typeOne) << "filter 0 is type 1";
  EXPECT_EQ(screen->equipGrid()->cellCount(), static_cast<int>(typeOne.size())) << "hidden, yet filled";

  // The last filter is chosen while the heroes show, and both grids have to follow.
  screen->showFilter(3);
  EXPECT_EQ(screen->getActiveId(), 3);
  // The disabled place moves from the first filter to the fourth; the others, the toggle and close
  // stay usable.
  EXPECT_EQ(inputs(screen), "111011");
  EXPECT_EQ(screen->heroGrid()->cellCount(), static_cast<int>(screen->heroSource().selected().size()));
  // The grid in the background is compared with the list of filter 3, to show that it was reloaded
  // and did not keep the previous one.
  EXPECT_EQ(screen->equipGrid()->cellCount(), static_cast<int>(screen->equipSource().list(3).size()));
  EXPECT_EQ(screen->heroSource().selected(), (std::vector<int>{5004, 5005, 5010, 5011}));
}

TEST_F(HandbookScreen, ARefusedBookLeavesOnlyCloseAndOnlyOnceItsBoxIsConfirmed) {
  // The refusal has to be in place before the screen opens, since opening is what sends the
  // request.
  server->server().onSocket(
      "CSQ_GetHandbook", [](devserver::SocketCall&) { return devserver::SocketReply::failure(9, "no books today"); });
  HandbookScene* screen = open();
  ErrorDialog* box = messageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->message(), "no books today");
  // While the box is up, close is held back as well.
  EXPECT_EQ(inputs(screen), "000000");
  box->confirmClicked(nullptr, 32);
  f.step();
  // Without a book neither the filters nor the toggle have anything to show, so leaving is the
  // only way on.
  EXPECT_EQ(inputs(screen), "000001");
  EXPECT_FALSE(screen->heroGrid()->isVisible());
}

TEST_F(HandbookScreen, AnAdvanceAndACombineThroughTheServerShowOnTheNextVisit) {
  HandbookScene* first = open();
  ASSERT_TRUE(heroBookShown(first));
  // The ratio is kept as a plain number, because the second visit builds a new screen.
  const double before = first->progressRatio();
  // These starting points make the later checks meaningful: type 5001 can rise by exactly one
  // rarity, and 400007 is not owned yet.
  ASSERT_EQ(User::Self()->getBestRarityOfCard(5001), 2);
  ASSERT_FALSE(User::Self()->hasEquipOwned(400007));
  onServer([](devserver::World& w, devserver::PlayerState& player) {
    // The changes go straight into the player's state on the server; the client learns the outcome
    // only through the replies that follow.
    devserver::Delta change(player, w.nowMs());
    // The blue 500112 (uid 1) and its materials grown to the levels its advance asks.
    for (auto [uid, level] : {std::pair<int, int>{1, 15}, {5, 10}}) {
      // A copy is changed and put back whole through the delta. Cards 1 and 5 are raised here;
      // card 3, also named in the request, needs no change.
      Json::Value card = player.keyed["card"][uid];
      card["level"] = level;
      change.upsert("card", card);
    }
    // What the combine of 400007 takes besides the demo's unworn 400003.
    Json::Value recipe(Json::objectValue);
    recipe["id"] = 7100;
    // The item id is the same 200007 that the combine request sends as its compositeId.
    recipe["itemId"] = 200007;
    recipe["itemNum"] = 1;
    change.upsert("item", recipe);
    for (int id : {7101, 7102}) {
      Json::Value piece(Json::objectValue);
      piece["id"] = id;
      // 7101 and 7102 become 400005 and 400006. With the demo's piece 3, a 400003, they make up
      // the three materials of 400007.
      piece["equipId"] = id == 7101 ? 400005 : 400006;
      // Card 0 means that no hero wears the piece.
      piece["cardId"] = 0;
      change.upsert("equip", piece);
    }
  });
  bool advanced = false;
  ScreenPost::send(
      first, "CompositeCardServlet", R"({"cards":[1,5,3],"item":0})", "advance",
      [&advanced](const engine::HttpResult& result) { advanced = ScreenPost::accepted(result).has_value(); });
  // The callback writes to a local variable by reference, so the test waits for the reply before
  // moving on. It turns true only if the reply was accepted, so a refusal ends the test here.
  ASSERT_TRUE(waitFor([&advanced] { return advanced; }));
  bool combined = false;
  ScreenPost::send(
      first, "CompositeEquipServlet", R"({"compositeId":200007,"equips":[3,7101,7102]})", "combine",
      [&combined](const engine::HttpResult& result) { combined = ScreenPost::accepted(result).has_value(); });
  // The second screen opens only after both replies, because the first one is the sender of the
  // requests.
  ASSERT_TRUE(waitFor([&combined] { return combined; }));

  HandbookScene* second = open();
  // Every visit asks for the hero book again, which is how the new rarity reaches the progress.
  ASSERT_TRUE(heroBookShown(second));
  EXPECT_EQ(User::Self()->getBestRarityOfCard(5001), 3) << "advanced to purple";
  EXPECT_EQ(User::Self()->getBestRarityOfCard(5003), 1) << "a book keeps a type whose card was used up";
  // One rarity step of one type is worth 1/48, so 7/48 becomes 8/48. The used-up card of type 5003
  // takes nothing away.
  EXPECT_NEAR(second->progressRatio(), before + 1.0 / 48.0, 1e-9);
  second->onClickToggle(nullptr);
  // Owned equipment is checked only after its book has been fetched on this visit.
  ASSERT_TRUE(waitFor([second] { return second->equipGrid()->isVisible(); }));
  EXPECT_TRUE(User::Self()->hasEquipOwned(400007));
}

TEST(HandbookProgress, TenTypesFiveGoldenReadFiftyAndAnEmptyBookNothing) {
  // The table is shared by the whole program, so rows left by other tests are removed first. With
  // no types the highest possible sum is 0, and the ratio must be 0 and not the result of a
  // division by zero.
  DBTableBase<CardCategoryPrototype, int>::clear();
  engine::Retained<HandbookScene> empty(HandbookScene::create());
  EXPECT_EQ(empty->progressRatio(), 0.0);
  std::string books = "[";
  for (int type = 9001; type <= 9010; ++type) {
    CardCategoryPrototype row;
    row.config = type;
    DBTableBase<CardCategoryPrototype, int>::addData(type, row);
    // Only 9001 to 9005 get an entry in the book, at rarity 4: 5 · 4 of 10 · 4 is 20 / 40 = 0.5.
    // The other five count in the total only.
    if (type <= 9005)
      books += std::string(type > 9001 ? "," : "") + R"({"config":)" + std::to_string(type) + R"(,"rarity":4})";
  }
  Json::Value reply;
  Json::Reader().parse("{\"handbooks\":" + books + "]}", reply);
  // The books and the ten rows are in place before the second screen is created and asked for its
  // ratio.
  User::Self()->LoadFromJson(reply);
  engine::Retained<HandbookScene> screen(HandbookScene::create());
  EXPECT_DOUBLE_EQ(screen->progressRatio(), 0.5);
}

TEST_F(HandbookScreen, CellsOpenTheirPages) {
  HandbookScene* screen = open();
  ASSERT_TRUE(heroBookShown(screen));
  engine::CellGrid* heroes = screen->heroGrid();
  ASSERT_TRUE(heroes->cellAtIndex(1));
  // The listener is called with the grid and the cell, which skips the touch handling; the next
  // test covers a real tap.
  heroes->listener()->touched(heroes, heroes->cellAtIndex(1));
  // The scene id changes with the call itself, while the page can be looked up only after the
  // transition.
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneId(), kSceneHeroHandbookDetail);
  auto* heroPage = dynamic_cast<HeroHandbookDetailLayer*>(pageOnTop());
  ASSERT_TRUE(heroPage);
  // Index 1 is the second type of the unfiltered list.
  EXPECT_EQ(heroPage->getHeroType(), 5002);

  // The handbook is opened afresh, because the hero page now lies on top of the earlier one.
  HandbookScene* again = open();
  ASSERT_TRUE(heroBookShown(again));
  again->onClickToggle(nullptr);
  ASSERT_TRUE(waitFor([again] { return again->equipGrid()->isVisible(); }));
  engine::CellGrid* pieces = again->equipGrid();
  ASSERT_TRUE(pieces->cellAtIndex(0));
  pieces->listener()->touched(pieces, pieces->cellAtIndex(0));
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneId(), kSceneEquipHandbookDetail);
  auto* equipPage = dynamic_cast<EquipHandbookDetailLayer*>(pageOnTop());
  ASSERT_TRUE(equipPage);
  ASSERT_TRUE(equipPage->getCurrentCard());
  // The handbook is still alive under the page pushed over it, so its list can be compared with
  // the piece shown.
  EXPECT_EQ(equipPage->getCurrentCard()->getId(), again->equipSource().selected().front());
}

// The piece's icon is a button of its own inside the cell, which takes the finger before the grid does: a tap
// on it opens the page as a tap on the cell would.
TEST_F(HandbookScreen, ATapOnAPieceIconOpensItsPage) {
  HandbookScene* screen = open();
  ASSERT_TRUE(heroBookShown(screen));
  screen->onClickToggle(nullptr);
  ASSERT_TRUE(waitFor([screen] { return screen->equipGrid()->isVisible(); }));
  engine::CellGrid* pieces = screen->equipGrid();
  ASSERT_TRUE(pieces->cellAtIndex(1));
  // The cell's piece, its frame, the icon's button.
  engine::Node* icon = pieces->cellAtIndex(1)->childByTag(1);
  // The walk stops at the first missing tag, so a changed layout fails the assertion below and
  // does not dereference null.
  for (int level = 0; level < 3 && icon; ++level) icon = icon->childByTag(1);
  ASSERT_TRUE(icon);
  testing_support::TouchInjector touches;
  // This goes through the touch input at the place of the icon, so it also tests which node takes
  // the finger.
  touches.tapNode(icon);
  EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneId(), kSceneEquipHandbookDetail);
  auto* page = dynamic_cast<EquipHandbookDetailLayer*>(pageOnTop());
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->getCurrentCard());
  // The second cell is used, so a page that simply opened the first piece of the list would be
  // noticed.
  EXPECT_EQ(page->getCurrentCard()->getId(), screen->equipSource().selected().at(1));
}
