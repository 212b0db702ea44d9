/*
 * Checks that the texts which rows and screens refer to exist in the localisation. Keys are built
 * from a fixed prefix and a number of the row, taken from a column, or listed by hand. The fixture
 * reloads the whole set before each test, so the loops run over filled tables. The checks are
 * non-fatal, so one run names every missing key instead of stopping at the first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/L10NPrototype.h"
#include "tests/classes/data/AllRowTypes.h"
#include "tests/classes/data/DataSetTables.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

std::string key(const char* prefix, int id) { return prefix + std::to_string(id); }

}  // namespace

using DataSetTexts = LoadedDataSet;

TEST_F(DataSetTexts, EveryItemLikeRowHasItsNameKeys) {
  for (const auto& [id, row] : TableOf<ItemPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasText(key("itemname", id)));
    EXPECT_TRUE(hasText(key("itemdescription", id)));
  }
  for (const auto& [id, row] : TableOf<PiecePrototype>::getDBTableInstance()) EXPECT_TRUE(hasText(key("itemname", id)));
  for (const auto& [id, row] : TableOf<EquipPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasText(key("equipname", id)));
    // The attribute name comes from the row, so an attribute new to the table needs a label too:
    // "at_HP" asks for "equipattr_at_HP".
    for (const auto& [name, value] : row.attributes.values()) EXPECT_TRUE(hasText("equipattr_" + name)) << id;
  }
  for (const auto& [id, row] : TableOf<EquipPassivePrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasText(key("equipunactive", id)));
  }
  for (const auto& [id, row] : TableOf<HeroPrototype>::getDBTableInstance()) {
    // A hero's name hangs on its default skin, not on its own id, so the message adds the hero id
    // to lead back to the row.
    EXPECT_TRUE(hasText(key("cardname", row.defaultskin))) << id;
    // Tag 0 needs no text.
    for (int tag : row.professionTags) EXPECT_TRUE(tag == 0 || hasText(key("profession_", tag))) << id;
  }
  for (const auto& [id, row] : TableOf<HeroSkinPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasText(key("skinname", id)));
    EXPECT_TRUE(hasText(key("cardname", id)));
    // This map may hold zeros, which need no label. The equipment loop above has no such exception
    // because its attribute set does not keep zeros.
    for (const auto& [name, value] : row.attributeMap) EXPECT_TRUE(value == 0 || hasText("equipattr_" + name)) << id;
  }
  for (const auto& [id, row] : TableOf<NpcPrototype>::getDBTableInstance()) {
    EXPECT_TRUE(hasText(key("npcname", id)));
    EXPECT_TRUE(hasText(key("npcdescription", id)));
  }
  for (const auto& [id, row] : TableOf<SkillPrototype>::getDBTableInstance()) {
    std::string name;
    EXPECT_TRUE(row.getName(name)) << "skill " << id;
    EXPECT_TRUE(hasText(row.skilldescription)) << "skill " << id;
  }
}

TEST_F(DataSetTexts, EveryVipLevelListsItsPrivileges) {
  for (const auto& [level, row] : TableOf<VipPrototype>::getDBTableInstance()) {
    // The text at level times 100 is itself a number, the count of privilege lines after it. For
    // level 2, a "viplevel200" that reads "3" calls for "viplevel201" to "viplevel203".
    std::string count = localizedString(key("viplevel", level * 100));
    int lines = std::atoi(count.c_str());
    // atoi gives 0 for a text that does not begin with a number. Without this check such a level
    // would pass, since the loop below would not run at all.
    EXPECT_GT(lines, 0) << "VIP " << level;
    for (int k = 1; k <= lines; ++k) EXPECT_TRUE(hasText(key("viplevel", level * 100 + k)));
  }
}

TEST_F(DataSetTexts, TheScreensFindTheirTexts) {
  // No loop over a table in these tests builds these keys, so they have to be listed one by one.
  const char* const keys[] = {// login road, account dialogs, nickname, time texts
                              "msg_1", "msg_2", "msg_3", "msg_9", "msg_10", "msg_11", "msg_13", "msg_14", "msg_15",
                              "msg_16", "msg_17", "error12", "error13", "error30", "error52", "error53", "error54",
                              "msg_22", "msg_23", "msg_24", "msg_25", "msg_37", "msg_38", "msg_39", "msg_40", "msg_41",
                              // notices and mails, handbooks, kill results
                              "noticetitle1", "noticetitle100", "noticetitle101", "handbook2", "handbook3",
                              "equipbook2", "equipbook3", "killtype1", "killtype5", "error47", "error48", "error49"};
  for (const char* k : keys) EXPECT_TRUE(hasText(k));
  // Gate maps are never played, so they need no star text.
  for (const auto& [id, map] : TableOf<MapPrototype>::getDBTableInstance())
    if (!isEntryGateMap(id)) EXPECT_TRUE(hasText(key("levelstar", id)));
}
