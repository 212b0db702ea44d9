// The lineup viewer without a server: which sites and slots a lineup fills, whatever the server sent.
#include "social/FriendCheckScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/NodeUtil.h"
#include "engine/layout/LayoutNames.h"
#include "engine/ui/TextLabel.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

// Builds the viewer from lineup JSON alone and reads the result from node tags. open hands the
// lineup and the player's name to static setters before creating the scene, because the viewer
// takes its data from there. A tag of -1 marks a site or slot with nothing in it. The scene is
// kept in a member, so the viewer pointer stays valid for the whole test.
struct Viewer : ManagerFixture {
  FriendCheckScene* open(const std::string& lineup) {
    PlayerDetailedInfo info;
    info.loadFromString(lineup);
    FriendCheckScene::setPlayerDetailedInfo(info);
    FriendCheckScene::setPlayerInfo("Someone", 12);
    scene = FriendCheckScene::scene();
    return scene->children().empty() ? nullptr : dynamic_cast<FriendCheckScene*>(scene->children().front());
  }
  void TearDown() override { FriendCheckScene::setPlayerDetailedInfo(PlayerDetailedInfo()); }
  static engine::Node* member(engine::Node* root, const std::string& name) {
    engine::Node* found = nullptr;
    // The walk does not stop at a match, so the check on found keeps the first node with that
    // name.
    forEachInTree(root, [&](engine::Node* n) {
      const engine::LayoutNames* names = engine::LayoutNames::of(n);
      if (!found && names && names->member() == name) found = n;
    });
    return found;
  }
  static std::vector<int> tags(engine::Node* root, const std::string& prefix) {
    std::vector<int> out;
    for (int i = 1; i <= 6; ++i) {
      engine::Node* n = member(root, prefix + std::to_string(i));
      // -99 marks a node that was not found, so a missing one cannot pass for an empty one with
      // -1.
      out.push_back(n ? n->tag() : -99);
    }
    return out;
  }
  engine::Retained<engine::Scene> scene;
};

}  // namespace

TEST_F(Viewer, AnEmptyLineupShowsOnlyTheNameAndLevel) {
  FriendCheckScene* viewer = open(R"({"cards": []})");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(member(viewer, "_playerNameLabel"))->text(), "Someone");
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(member(viewer, "_playerLvLabel"))->text(), "12");
  EXPECT_EQ(tags(viewer, "_heroSite"), (std::vector<int>(6, -1)));
  EXPECT_EQ(tags(viewer, "_equipButton"), (std::vector<int>(6, -1)));
  // The site's tag is -1, so clicking it must leave the selection at none.
  viewer->onClickedCard(member(viewer, "_heroSite1"));
  EXPECT_EQ(viewer->selectedUid(), -1) << "an inert site";
}

TEST_F(Viewer, OnlyMainSitesArePlacedAndOnlyTheSelectedHerosSlotsOneToSixFilled) {
  FriendCheckScene* viewer = open(R"({"cards": [
      {"rarity": 2, "config_id": 500612, "level": 4, "fight_pos": 23, "as": 0.8,
       "equips": [{"config_id": 400001, "level": 2, "pos": 1}]},
      {"rarity": 2, "config_id": 500112, "level": 8, "fight_pos": 2, "as": 1.5,
       "equips": [{"config_id": 400002, "level": 3, "pos": 2}, {"config_id": 400003, "level": 1, "pos": 7}]},
      {"rarity": 1, "config_id": 500311, "level": 7, "fight_pos": 0}]})");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(tags(viewer, "_heroSite"), (std::vector<int>{-1, 2, -1, -1, -1, -1})) << "sites 23 and 0 have no place";
  // The JSON carries no uid: cards are numbered from 1 in list order, so the card at site 23 is 1
  // and the one at site 2 is 2.
  EXPECT_EQ(viewer->selectedUid(), 1) << "the first card, though not placed";
  EXPECT_EQ(tags(viewer, "_equipButton"), (std::vector<int>{1, -1, -1, -1, -1, -1}));
  // The click selects the card whose uid is the site's tag, here 2, and the slots switch to that
  // card's equipment.
  viewer->onClickedCard(member(viewer, "_heroSite2"));
  EXPECT_EQ(viewer->selectedUid(), 2);
  // The value 1.5 is shown with two decimals.
  EXPECT_EQ(dynamic_cast<engine::TextLabel*>(member(viewer, "_ba_as"))->text(), "1.50");
  EXPECT_EQ(tags(viewer, "_equipButton"), (std::vector<int>{-1, 2, -1, -1, -1, -1})) << "slot 7 is no slot";
}
