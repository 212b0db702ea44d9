/*
 * Drives a story dialog through chains of table rows linked by nextID, with injected taps and
 * hand-stepped frames. The rows have to be in the table before shown is called, since it creates
 * the layer, shows it and steps two frames. The plain fixture is enough for the order of lines and
 * the completion callback, while StoryLinesTest adds the packaged layouts to check panels, names
 * and positions.
 */
#include "runtime/PvEDialogLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "data/DBTableBase.h"
#include "data/DialogPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TouchInjector.h"

using engine::Stage;

namespace {

// A next of 0 ends the chain.
void addLine(int id, int next) {
  DialogPrototype row;
  row.id = id;
  row.nextID = next;
  row.text = "line " + std::to_string(id);
  DBTableBase<DialogPrototype, int>::addData(id, row);
}

// A chain of three lines (11, 12, 13) on a running scene.
struct PvEDialogLayerTest : ::testing::Test {
  void SetUp() override {
    addLine(11, 12);
    addLine(12, 13);
    addLine(13, 0);
    Stage::shared().runFirst(engine::Scene::create());
    f.step();
  }
  // The callback is set before show because a chain without a row completes before this method
  // returns. The returned reference keeps the layer alive after it leaves the scene, so that tests
  // can still ask for its parent and line.
  engine::Retained<PvEDialogLayer> shown(int dialogId) {
    engine::Retained<PvEDialogLayer> layer = PvEDialogLayer::create(dialogId);
    Stage::shared().running()->addChild(layer.get());
    layer->setOnCompleteCallback(CallbackHelper::create([this] { ++completions; }));
    layer->show(0);
    f.stepFrames(2);
    return layer;
  }
  testing_support::FrameStepper f;
  testing_support::TouchInjector touches;
  int completions = 0;
};

}  // namespace

TEST_F(PvEDialogLayerTest, ThreeLinesNeedThreeTaps) {
  engine::Retained<PvEDialogLayer> layer = shown(11);
  EXPECT_EQ(layer->currentLine(), 11);
  touches.tap({320, 480});
  EXPECT_EQ(layer->currentLine(), 12);
  touches.tap({320, 480});
  EXPECT_EQ(layer->currentLine(), 13);
  EXPECT_EQ(layer->parent(), Stage::shared().running());
  // The last tap takes the layer off the scene at once; the completion is counted only after two
  // more frames.
  touches.tap({320, 480});
  EXPECT_EQ(layer->parent(), nullptr);
  f.stepFrames(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(PvEDialogLayerTest, AChainWithoutARowEndsAtOnce) {
  engine::Retained<PvEDialogLayer> layer = shown(99);
  EXPECT_EQ(layer->parent(), nullptr);
  EXPECT_EQ(layer->currentLine(), 0);
  EXPECT_EQ(completions, 1);
}

namespace {

// A side of 1 selects panel 1, and 0 or 2 select panel 2. A kind of 1 means the player speaks, and
// then the name given here is not shown.
void addSpoken(int id, int next, int side, int kind, const char* name) {
  DialogPrototype row;
  row.id = id;
  row.nextID = next;
  row.iconRight = side;
  row.npcType = kind;
  row.npcName = name;
  row.npcIcon = "Icon_soul_green";
  row.text = "text " + std::to_string(id);
  DBTableBase<DialogPrototype, int>::addData(id, row);
}

// The packaged mask and speech panels: the anchor of a new line is the mask's panel child 1 (at x 320 within a
// panel 640 wide), so a line starts 320 to one side of it.
struct StoryLinesTest : PvEDialogLayerTest {
  void SetUp() override {
    engine::Files::shared().setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    engine::Files::shared().setSearchPaths({""});
    PvEDialogLayerTest::SetUp();
    // Lines with npcType 1 show this name in place of the row's npcName.
    User::Self()->roleName = "Ardan";
  }
  // The text of the kept panel's child of the tag.
  static std::string panelText(DialogLine* line, int panel, int tag) {
    auto* label = dynamic_cast<engine::TextLabel*>(nodeByTagPath(line->getLineNode(), {1, panel, tag}));
    return label ? label->text() : "<none>";
  }
};

}  // namespace

// Side 1 slides in from the left, side 2 from the right, and side 0 combines the second panel with
// a start on the left. The panel not used is removed from the node, not just hidden.
TEST_F(StoryLinesTest, TheSidePicksThePanelAndTheSlideIn) {
  struct Case {
    int side;
    int panel, removed;
    float startX;
  } cases[] = {{1, 1, 2, 0}, {2, 2, 1, 640}, {0, 2, 1, 0}};
  for (const Case& c : cases) {
    // The side is part of the id, so the cases use the separate rows 41, 42 and 40.
    addSpoken(40 + c.side, 0, c.side, 2, "Guide");
    engine::Retained<PvEDialogLayer> layer = shown(40 + c.side);
    ASSERT_EQ(layer->lines().size(), 1u);
    DialogLine* line = layer->lines().front().get();
    engine::Node* node = line->getLineNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(nodeByTagPath(node, {1})->childByTag(c.removed), nullptr) << c.side;
    EXPECT_EQ(panelText(line, c.panel, 2), "Guide") << c.side;
    EXPECT_EQ(panelText(line, c.panel, 3), "text " + std::to_string(40 + c.side));
    f.stepFrames(1);
    EXPECT_NE(node->position().x, 320) << "still sliding";
    // A line starts 320 away from its place, so it may not be further off than that; the half unit
    // allows for rounding.
    EXPECT_LT(std::abs(node->position().x - 320), 320.5f);
    EXPECT_EQ(node->position().x < 320, c.startX < 320) << c.side;
    // Thirty steps of 0.02 are 0.6 seconds, enough for the slide to end.
    for (int i = 0; i < 30; ++i) f.step(0.02f);
    EXPECT_FLOAT_EQ(node->position().x, 320) << c.side;
    // Slid in, the speech panel stands on the screen, centred under the anchor.
    engine::Node* panel = nodeByTagPath(node, {1, c.panel});
    engine::Rect box = panel->nodeToWorld().apply(engine::Rect(engine::Point::Zero, panel->contentSize()));
    EXPECT_FLOAT_EQ(box.midX(), 320) << c.side;
    EXPECT_GE(box.minX(), 0) << c.side;
    EXPECT_LE(box.maxX(), 640) << c.side;
    // The next case puts its own layer on the same scene, so this one is closed first.
    layer->end();
  }
}

TEST_F(StoryLinesTest, ThePlayerSpeaksUnderTheirOwnNameAndEarlierLinesMoveUp) {
  addSpoken(51, 52, 1, 1, "Hero of the row");
  addSpoken(52, 0, 2, 3, "Stranger");
  engine::Retained<PvEDialogLayer> layer = shown(51);
  DialogLine* first = layer->lines().front().get();
  EXPECT_EQ(panelText(first, 1, 2), "Ardan");
  // The slide has to be over before y is read, and the same wait after the tap lets the move
  // upwards finish. The first line then stands 180 + 150 = 330 higher.
  for (int i = 0; i < 30; ++i) f.step(0.02f);
  float before = first->getLineNode()->position().y;
  touches.tap({320, 480});
  ASSERT_EQ(layer->lines().size(), 2u);
  for (int i = 0; i < 30; ++i) f.step(0.02f);
  EXPECT_FLOAT_EQ(first->getLineNode()->position().y, before + 180 + 150);
  EXPECT_EQ(first->getLineNode()->z(), 4);
  DialogLine* second = layer->lines().back().get();
  EXPECT_EQ(panelText(second, 2, 2), "Stranger");
  auto* name = dynamic_cast<engine::TextLabel*>(nodeByTagPath(second->getLineNode(), {1, 2, 2}));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->color(), engine::Rgb::Black) << "a speaker of another kind is named in black";
}

// No row has either id, so create gives null instead of an empty line.
TEST(DialogLineTest, ALineWithoutARowIsNull) {
  EXPECT_EQ(DialogLine::create(0), nullptr);
  EXPECT_EQ(DialogLine::create(987654), nullptr);
}
