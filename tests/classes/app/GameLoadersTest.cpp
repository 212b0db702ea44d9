/*
 * Checks the list of start-up loader registrations and what a BuilderRegistry hands out once they
 * are in it. The list is tested for length, order and unique names; fresh registries are then
 * filled and asked by class name, and createNode shows whether a loader builds the expected type.
 * Loaders that are passed per call stay out of the registry and are reached through perCallLayouts
 * instead.
 */
#include "app/GameLoaders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/layout/BitmapLabelBuilder.h"
#include "runtime/CCControlButtonLoaderEx.h"
#include "runtime/CCControlSoundButton.h"
#include "runtime/CCLabelBMFontLoaderEx.h"
#include "runtime/CCLabelTTFLoaderEx.h"
#include "runtime/CCMenuItemSound.h"
#include "runtime/CCRichLabelTTFLoader.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GenericItemWithText.h"
#include "runtime/HeroRarity.h"
#include "runtime/HintDialog.h"
#include "runtime/NumberCircle.h"
#include "runtime/PieceIconCell.h"
#include "runtime/RatingStar.h"
#include "runtime/SVMenu.h"

using game_loaders::startupRegistrations;

TEST(GameLoadersTest, StartUpMakesEightyFiveRegistrationsInTheirOrder) {
  const auto& list = startupRegistrations();
  ASSERT_EQ(list.size(), 85u);
  const char* const first[] = {"TextLabel",     "BitmapLabel", "Button",      "MarkupLabel",
                               "ConfirmDialog", "LogoLayer",   "ErrorDialog", "LoginScene"};
  for (std::size_t i = 0; i < std::size(first); ++i) EXPECT_STREQ(list[i].className, first[i]) << i;
  // The first four entries replace engine kinds, so the indexes are written as 4 plus a position
  // in the game's own part, which starts with ConfirmDialog at position 0. SVMenu, at position 14,
  // is therefore entry 18.
  EXPECT_STREQ(list[4 + 14].className, "SVMenu");
  EXPECT_STREQ(list[4 + 17].className, "HeroRarity");
  EXPECT_STREQ(list[4 + 30].className, "CCMenuItemSound");
  EXPECT_STREQ(list[4 + 46].className, "NumberCircle");
  EXPECT_STREQ(list[4 + 58].className, "GenericItemWithText");
  EXPECT_STREQ(list.back().className, "AppLogoLayer");
  std::set<std::string> names;
  for (const auto& r : list) names.insert(r.className);
  // A set drops repeats, so equal sizes prove that no name is registered twice. A repeated name
  // would let one loader displace another.
  EXPECT_EQ(names.size(), list.size());
}

TEST(GameLoadersTest, ReplacementsTakeTheEngineKindsNames) {
  engine::BuilderRegistry registry;
  // The engine's kinds go in first, because the later registration of a name is the one that find
  // returns. In the reverse order the four lookups below would give the engine's own loaders.
  registry.addEngineKinds();
  game_loaders::registerStartupLoaders(registry);
  EXPECT_NE(dynamic_cast<CCLabelTTFLoaderEx*>(registry.find("TextLabel")), nullptr);
  EXPECT_NE(dynamic_cast<CCLabelBMFontLoaderEx*>(registry.find("BitmapLabel")), nullptr);
  EXPECT_NE(dynamic_cast<CCControlButtonLoaderEx*>(registry.find("Button")), nullptr);
  EXPECT_NE(dynamic_cast<CCRichLabelTTFLoader*>(registry.find("MarkupLabel")), nullptr);
  // The engine's other kinds stay.
  EXPECT_NE(registry.find("Sprite"), nullptr);
}

// Pairs a registered name with a check for the class it should build. The check is a plain
// function pointer, so one parameter type can serve classes that differ.
struct BuiltClass {
  const char* name;
  bool (*madeRight)(engine::Node*);
  // GoogleTest finds this function through the argument's type and prints the name in its messages
  // instead of the raw bytes of the struct.
  friend void PrintTo(const BuiltClass& c, std::ostream* os) { *os << c.name; }
};

// A null node also gives false, since dynamic_cast of a null pointer yields null; a loader that
// builds nothing therefore fails the check.
template <class T>
bool isA(engine::Node* node) {
  return dynamic_cast<T*>(node) != nullptr;
}

class GameClassLoaderTest : public ::testing::TestWithParam<BuiltClass> {};

TEST_P(GameClassLoaderTest, RegisteredLoaderMakesTheClass) {
  engine::BuilderRegistry registry;
  game_loaders::registerStartupLoaders(registry);
  engine::NodeBuilder* loader = registry.find(GetParam().name);
  ASSERT_NE(loader, nullptr);
  // Holds a reference to the new node, so that it stays alive until its class has been checked.
  engine::Retained<engine::Node> node = loader->createNode();
  EXPECT_TRUE(GetParam().madeRight(node.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Built, GameClassLoaderTest,
    ::testing::Values(BuiltClass{"ConfirmDialog", &isA<ConfirmDialog>}, BuiltClass{"ErrorDialog", &isA<ErrorDialog>},
                      BuiltClass{"SVMenu", &isA<SVMenu>}, BuiltClass{"HeroRarity", &isA<HeroRarity>},
                      BuiltClass{"CCMenuItemSound", &isA<CCMenuItemSound>},
                      BuiltClass{"CCControlSoundButton", &isA<CCControlSoundButton>},
                      BuiltClass{"NumberCircle", &isA<NumberCircle>}, BuiltClass{"RatingStar", &isA<RatingStar>},
                      BuiltClass{"GenericItemWithText", &isA<GenericItemWithText>},
                      BuiltClass{"PieceIconCell", &isA<PieceIconCell>}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameLoadersTest, EverySlotHasALoader) {
  for (const auto& r : startupRegistrations()) EXPECT_NE(r.loader, nullptr) << r.className;
  engine::BuilderRegistry registry;
  game_loaders::registerStartupLoaders(registry);
  // The first loop looks at the list alone; this one shows that each of its names can also be
  // found in a registry filled from it.
  for (const auto& r : startupRegistrations()) EXPECT_NE(registry.find(r.className), nullptr) << r.className;
  EXPECT_EQ(registry.find("HintDialog"), nullptr);  // handed over per call only
}

TEST(GameLoadersTest, PerCallLayoutsNameTheirFactoriesLoaders) {
  // Starts as false, so the test also fails when no layout is called HintDialog. The other layouts
  // must get through loader() and createNode(), but their node's class is not checked.
  bool hint = false;
  for (const auto& layout : game_loaders::perCallLayouts()) {
    engine::Retained<engine::NodeBuilder> loader = layout.loader();
    engine::Retained<engine::Node> node = loader->createNode();
    if (std::string(layout.className) == "HintDialog") hint = dynamic_cast<HintDialog*>(node.get()) != nullptr;
  }
  EXPECT_TRUE(hint);
}
