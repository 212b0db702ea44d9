/*
 * Reads layout files through the reader and checks the node trees it builds, what was bound to the
 * root and the owner, the timelines, the report and the log. The kinds from LayoutTestKinds.h
 * record what they are offered, so most checks compare those records with the layout. What nobody
 * accepts goes into the report and the read continues, while a file that breaks a rule gives null
 * and a logged error. Roots come back autoreleased: a test that steps frames must first put the
 * root into the scene if it still needs it.
 */
#include "engine/layout/LayoutReader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/layout/LayoutNames.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/ui/Frames.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/PushButton.h"
#include "tests/engine/layout/LayoutTestKinds.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirs.h"
#include "tests/support/TouchInjector.h"

using namespace engine;
using namespace layout_test;
using testing_support::FixtureResources;
using testing_support::FrameStepper;
using testing_support::LogCapture;

namespace {

// GoogleTest builds a new object for each test, so report and log start afresh. Members are
// constructed in the order written and destroyed in reverse, so the resources are there before the
// reader and outlast it.
class LayoutReaderTest : public ::testing::Test {
 protected:
  // The registry is shared by the whole process. Adding a kind that is already there replaces its
  // builder, so this can run before each test.
  void SetUp() override { registerTestKinds(); }
  FixtureResources resources{"engine/layout"};
  FrameStepper frames;
  LogCapture log;
  LayoutReader reader;
};

// Compares path and name only; file and target of an entry have to be checked separately.
bool reported(const std::vector<LayoutReport::Entry>& entries, const std::string& path, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LayoutReport::Entry& e) { return e.nodePath == path && e.name == name; });
}

// Gives the first position, so an entry that occurs several times counts by its earliest one; -1
// when absent.
int indexOf(const std::vector<std::string>& v, const std::string& s) {
  auto it = std::find(v.begin(), v.end(), s);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

}  // namespace

TEST_F(LayoutReaderTest, MembersBindToTheirTargetAndOneOfTheWrongKindBindsNull) {
  // The handle takes a reference of its own, and release() gives up the one that came with new.
  // The owner then lives exactly as long as the handle.
  Retained<TestOwner> owner(new TestOwner());
  owner->release();
  auto* root = dynamic_cast<TestPanel*>(reader.read("CCB/Members", owner.get()));
  ASSERT_NE(root, nullptr) << log.dump();
  Node* layer = root->childByTag(1);
  EXPECT_EQ(root->_panel, layer);
  // The alpha of 128 comes from the layer's opacity field, the other three numbers from its color.
  EXPECT_EQ(root->_panel->fill(), (Rgba{10, 20, 30, 128}));
  EXPECT_EQ(root->_wrongKind, nullptr) << "a TestLeaf offered for a ColorLayer member binds null";
  EXPECT_TRUE(log.contains(LogLevel::Error, "assert", "TestPanel bindMember: _wrongKind"));
  EXPECT_FALSE(reported(reader.report().members, "/root/children/0/children/0", "_wrongKind"))
      << "a member of the wrong kind is still handled";
  EXPECT_EQ(owner->_ownerNode, layer->childByTag(13));

  // Only the unknown name is left over: _wrongKind was answered with true although it bound null,
  // and _ownerNode was taken by the owner.
  ASSERT_EQ(reader.report().members.size(), 1u);
  EXPECT_TRUE(reported(reader.report().members, "/root/children/0/children/1", "_unknownMember"));
  EXPECT_EQ(reader.report().members[0].file, "CCB/Members.ccbi");
  EXPECT_EQ(reader.report().members[0].target, "root");
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine",
                           "layout CCB/Members.ccbi: /root/children/0/children/1: member \"_unknownMember\" (target "
                           "root) not handled"));

  // Children finish before their parent, so the root's hook sees its members.
  EXPECT_LT(indexOf(journal(), "loaded 11"), indexOf(journal(), "loaded 100"));
  EXPECT_TRUE(root->sawPanelInHook);
}

TEST_F(LayoutReaderTest, CustomPropertiesAreOfferedToTheNodeThatCarriesThem) {
  // No owner is passed to this read, which is what leaves _ownerNode unhandled at the end of the
  // test.
  auto* root = dynamic_cast<TestPanel*>(reader.read("CCB/Members.ccbi"));
  ASSERT_NE(root, nullptr) << log.dump();
  // The root carries a second custom, "unclaimed", which TestPanel refuses; it turns up in the
  // report below instead.
  EXPECT_EQ(root->customs, std::vector<std::string>{"title=s:Hello"});
  auto* leaf = dynamic_cast<TestLeaf*>(root->childByTag(1)->childByTag(11));
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->customs,
            (std::vector<std::string>{"count=i:3", "loud=b:true", "ratio=f:0.50", "sound=s:button.mp3"}));
  const auto& customs = reader.report().customs;
  // One entry was refused by a binder that was asked. The other sits on a node that has no binder
  // to ask.
  ASSERT_EQ(customs.size(), 2u);
  EXPECT_TRUE(reported(customs, "/root", "unclaimed"));
  EXPECT_TRUE(reported(customs, "/root/children/1", "sound")) << "a plain node takes no custom properties";
  EXPECT_TRUE(reported(reader.report().members, "/root/children/0/children/2", "_ownerNode"))
      << "without an owner, owner members are not handled";
}

TEST_F(LayoutReaderTest, SelectorsBindWithTheirEventMasksAndTargets) {
  Retained<TestOwner> owner(new TestOwner());
  owner->release();
  auto* root = dynamic_cast<TestPanel*>(reader.read("CCB/Selectors", owner.get()));
  ASSERT_NE(root, nullptr) << log.dump();
  auto* button = dynamic_cast<TestButton*>(root->childByTag(1));
  // The layout gives this button four selectors. Nobody returns a handler for missingSelector, so
  // three arrive.
  ASSERT_EQ(button->handlers.size(), 3u);
  EXPECT_EQ(button->handlers[2].target, owner.get());
  // An event reaches a handler when event & mask is not zero. 129 is 128 + 1, so 128 and 1 both
  // reach backClicked and 2 reaches nothing. The owner's selector answers to 1 only. The number
  // recorded is the event sent, not the mask.
  button->sendEvents(32);
  button->sendEvents(128);
  button->sendEvents(2);
  button->sendEvents(1);
  EXPECT_EQ(root->pressed, (std::vector<std::pair<std::string, int>>{
                               {"confirmClicked", 32}, {"backClicked", 128}, {"backClicked", 1}}))
      << "mask 129 meets events 128 and 1";
  EXPECT_EQ(owner->pressed, (std::vector<std::pair<std::string, int>>{{"pressed", 1}}));

  auto* tapped = dynamic_cast<TestButton*>(root->childByTag(2));
  // Checked first, because an empty handler must not be called.
  ASSERT_TRUE(tapped->tap);
  tapped->tap(tapped);
  // Tap handlers get no event number, so TestPanel records 0.
  EXPECT_EQ(root->pressed.back(), (std::pair<std::string, int>{"backClicked", 0}));

  // The ignored tap on the plain Node is logged but does not count as an unhandled selector.
  ASSERT_EQ(reader.report().selectors.size(), 1u);
  EXPECT_TRUE(reported(reader.report().selectors, "/root/children/0", "missingSelector"));
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", "/root/children/2: \"tap\" on a Node, which takes no taps"));
}

TEST_F(LayoutReaderTest, NodesKeepTheMemberAndSelectorNamesTheLayoutGaveThem) {
  Retained<TestOwner> owner(new TestOwner());
  owner->release();
  auto* root = dynamic_cast<TestPanel*>(reader.read("CCB/Selectors", owner.get()));
  ASSERT_NE(root, nullptr) << log.dump();
  LayoutNames* button = LayoutNames::of(root->childByTag(1));
  ASSERT_NE(button, nullptr);
  // Names are stored in layout order and apart from binding, which is why there are four here and
  // only three handlers in the test above.
  EXPECT_EQ(button->selectors(),
            (std::vector<std::string>{"confirmClicked", "backClicked", "pressed", "missingSelector"}))
      << "every selector is kept, resolved or not";
  EXPECT_TRUE(button->matches("pressed"));
  EXPECT_FALSE(button->matches(""));
  EXPECT_TRUE(LayoutNames::of(root->childByTag(3))->matches("backClicked")) << "kept even where a tap is ignored";
  // A node without any names has no LayoutNames at all, so callers have to allow for null.
  EXPECT_EQ(LayoutNames::of(root), nullptr) << "the layout named nothing on the root";

  auto* outer = dynamic_cast<TestPanel*>(reader.read("CCB/Outer"));
  ASSERT_NE(outer, nullptr) << log.dump();
  ASSERT_NE(LayoutNames::of(outer->_sub), nullptr);
  EXPECT_EQ(LayoutNames::of(outer->_sub)->member(), "_sub") << "an include's member names the sub-root";
  EXPECT_TRUE(LayoutNames::of(outer->_sub)->matches("rarityPanel")) << "and so does its id";
  ASSERT_NE(LayoutNames::of(outer->childByTag(1)), nullptr);
  EXPECT_EQ(LayoutNames::of(outer->childByTag(1))->id(), "first") << "an id names a node that binds nothing";
  EXPECT_TRUE(LayoutNames::of(outer->childByTag(1))->matches("first"));
  EXPECT_EQ(LayoutNames::findShown(outer, "first"), outer->childByTag(1));
  EXPECT_EQ(LayoutNames::findShown(outer, "rarityPanel"), nullptr) << "the include is hidden: nothing shows";
  // The search reads visibility at the time of the call: the same name is found as soon as the
  // node is shown.
  outer->_sub->setVisible(true);
  EXPECT_EQ(LayoutNames::findShown(outer, "rarityPanel"), outer->_sub);
  auto* sub = dynamic_cast<TestPanel*>(outer->_sub);
  ASSERT_NE(sub, nullptr);
  // The sub-root got its own names from the outer file; the sprite below it got its name from the
  // included one.
  EXPECT_EQ(LayoutNames::of(sub->_raritySprite)->member(), "_raritySprite");
}

TEST_F(LayoutReaderTest, ButtonEventsAndItemTapsReachTheirSelectorsByMask) {
  ASSERT_TRUE(Frames::shared().addSheet("UI/kinds.plist"));
  // The step lets the new scene become the running one, which the test needs before it can add the
  // root.
  Stage::shared().runFirst(Scene::create());
  frames.step();
  auto* root = dynamic_cast<TestPanel*>(reader.read("CCB/Buttons"));
  ASSERT_NE(root, nullptr) << log.dump();
  // Puts the nodes where touches can reach them, and the parent's reference keeps the autoreleased
  // root alive.
  Stage::shared().running()->addChild(root);
  auto* button = dynamic_cast<PushButton*>(root->childByTag(1));
  ASSERT_NE(button, nullptr);
  testing_support::TouchInjector touches;
  touches.tapNode(button);
  button->sendEvents(ButtonEvent::TouchCancel);
  // Meets neither mask, so it must leave no entry: the list below has three, not four.
  button->sendEvents(ButtonEvent::DragInside);
  // A tap is touch-down (mask 129 has it), then touch-up-inside (mask 32).
  EXPECT_EQ(root->pressed, (std::vector<std::pair<std::string, int>>{{"backClicked", ButtonEvent::TouchDown},
                                                                     {"confirmClicked", ButtonEvent::TouchUpInside},
                                                                     {"backClicked", ButtonEvent::TouchCancel}}));
  // The item sits one level down, inside the node with tag 2. It takes a tap handler, hence the
  // event number 0.
  auto* item = dynamic_cast<ImageTapItem*>(root->childByTag(2)->childByTag(1));
  ASSERT_NE(item, nullptr);
  touches.tapNode(item);
  EXPECT_EQ(root->pressed.back(), (std::pair<std::string, int>{"backClicked", 0}));
}

TEST_F(LayoutReaderTest, ANestedSubLayoutBindsItsOwnMembersAndPlaysItsOwnTimelines) {
  Stage::shared().runFirst(Scene::create());
  frames.step();
  auto* outer = dynamic_cast<TestPanel*>(reader.read("CCB/Outer"));
  ASSERT_NE(outer, nullptr) << log.dump();
  auto* sub = dynamic_cast<TestPanel*>(outer->childByTag(4));
  ASSERT_NE(sub, nullptr);
  // Both roots are TestPanels and know the same member names. Only the target passed to bindMember
  // decides which of them takes a name.
  EXPECT_EQ(outer->_sub, sub) << "the include's member binds the sub-root in the outer document";
  EXPECT_NE(sub->_raritySprite, nullptr) << "members inside bind to the sub-root";
  EXPECT_EQ(outer->_raritySprite, nullptr);
  EXPECT_EQ(sub->position(), Point(70, 230)) << "the include's fields override the sub-root's";
  EXPECT_FALSE(sub->isVisible());
  EXPECT_EQ(sub->contentSize(), Size(96, 96));
  // Paths count places in the file: the missing include is reported as child 2, although the tree
  // has just two children.
  EXPECT_EQ(outer->childCount(), 2u) << "a missing include is left out";
  EXPECT_TRUE(reported(reader.report().includes, "/root/children/2", "CCB/NoSuchFile"));

  Timelines* mine = Timelines::of(outer);
  Timelines* its = Timelines::of(sub);
  ASSERT_TRUE(mine && its);
  EXPECT_NE(mine, its);
  EXPECT_TRUE(mine->has("Outer"));
  EXPECT_FALSE(mine->has("Default Timeline"));
  EXPECT_EQ(its->running(), "Default Timeline") << "the sub-layout autoplays its own timeline";
  // The first value of the timeline is in force right after the read, before any time has passed.
  EXPECT_EQ(sub->_raritySprite->opacity(), 0);

  // Timelines advance with the frames, and stepping would also free a root that nothing holds.
  Stage::shared().running()->addChild(outer);
  frames.stepFor(0.6f);
  EXPECT_EQ(its->lastCompleted(), "Default Timeline");
  // The call in the included file is offered to the sub-root, so the outer panel must not record
  // it.
  EXPECT_EQ(sub->calls, std::vector<std::string>{"onShown"});
  EXPECT_TRUE(outer->calls.empty());
  EXPECT_EQ(sub->_raritySprite->opacity(), 255);
  // Finishing the inner timeline does not mark the outer one as completed.
  EXPECT_EQ(mine->lastCompleted(), "");
}

TEST_F(LayoutReaderTest, MalformedFilesGiveNullAndALoggedErrorWithTheNodePath) {
  struct Case {
    const char* path;
    const char* error;
  };
  // The error names the file that could not be read, then the node path if there is one. For the
  // cycle, A includes B and B includes A: the message names A, the file about to be read again,
  // and says where that include stands. Unlike a missing include, a cycle makes the whole read
  // fail.
  const Case cases[] = {
      {"malformed/BadJson", "layout malformed/BadJson.ccbi: not a JSON object"},
      {"malformed/NoRoot", "layout malformed/NoRoot.ccbi: /root: no root node"},
      {"malformed/WrongFormat", "layout malformed/WrongFormat.ccbi: /format: \"format\" must be 1"},
      {"malformed/UnknownClass",
       "layout malformed/UnknownClass.ccbi: /root/children/1/children/0: class \"NoSuchKind\""},
      {"malformed/NoClass", "layout malformed/NoClass.ccbi: /root/children/1: a node needs a \"class\""},
      {"malformed/CycleA",
       "layout malformed/CycleA.ccbi: includes itself; not read (included from "
       "malformed/CycleB.ccbi at /root/children/0)"},
      {"malformed/Missing", "layout malformed/Missing.ccbi: not found"},
  };
  for (const auto& c : cases) {
    // A capture for each row, so an error logged by an earlier row cannot satisfy this one.
    LogCapture caseLog;
    Retained<TestOwner> owner(new TestOwner());
    owner->release();
    EXPECT_EQ(reader.read(c.path, owner.get()), nullptr) << c.path;
    EXPECT_TRUE(caseLog.contains(LogLevel::Error, "engine", c.error)) << c.path << "\n" << caseLog.dump();
    EXPECT_EQ(owner->_ownerNode, nullptr) << "nothing is bound from a file that cannot be read";
  }
}

TEST_F(LayoutReaderTest, FilesOverTheLimitsAreRefused) {
  testing_support::TempWritableDir dir;
  // The search path now points at the temporary folder, so files written there are read by their
  // bare names.
  Files::shared().setSearchPaths({dir.path()});
  // ASSERT_TRUE leaves only the lambda. A failed write marks the test as failed, but the lines
  // after the call still run.
  auto write = [&](const std::string& name, const std::string& text) {
    ASSERT_TRUE(Files::shared().writeAtomic(dir.path() + name, text));
  };
  // A chain of nine includes below the file read.
  for (int i = 0; i <= 9; ++i) {
    // Each file includes the next, and Deep9 includes nothing and ends the chain.
    std::string child = i < 9 ? ", \"children\": [{\"include\": \"Deep" + std::to_string(i + 1) + "\"}]" : "";
    write("Deep" + std::to_string(i) + ".ccbi", "{\"format\": 1, \"root\": {\"class\": \"Node\"" + child + "}}");
  }
  // From Deep0, Deep9 is the ninth include down and over the limit of 8. From Deep1 it is the
  // eighth.
  EXPECT_EQ(reader.read("Deep0"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "engine", "layout Deep9.ccbi: includes nested deeper than 8"));
  EXPECT_NE(reader.read("Deep1"), nullptr) << "eight levels are fine";

  // 2,000 nodes included six times: over 10,000 nodes in one read.
  std::string wide = "{\"format\": 1, \"root\": {\"class\": \"Node\", \"children\": [";
  // 1999 children and the root make 2000 nodes.
  for (int i = 0; i < 1999; ++i) wide += std::string(i ? "," : "") + "{\"class\": \"Node\"}";
  write("Wide.ccbi", wide + "]}}");
  std::string many = "{\"format\": 1, \"root\": {\"class\": \"Node\", \"children\": [";
  // Six times 2000 is 12000. Neither file is over the limit alone, so the count has to run across
  // includes.
  for (int i = 0; i < 6; ++i) many += std::string(i ? "," : "") + "{\"include\": \"Wide\"}";
  write("Many.ccbi", many + "]}}");
  EXPECT_EQ(reader.read("Many"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "engine", "layout Many.ccbi: over 10000 nodes with its includes"));
  // The same file can still be read by itself, because the count starts again with each read.
  EXPECT_NE(reader.read("Wide"), nullptr);

  // The spaces in the string alone reach the byte limit, so the JSON around them goes over it. The
  // node count plays no part here.
  write("Big.ccbi", "{\"format\": 1, \"root\": {\"class\": \"Node\"}, \"autoplay\": \"" +
                        std::string(LayoutDocument::kMaxBytes, ' ') + "\"}");
  EXPECT_EQ(reader.read("Big"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "engine", "layout Big.ccbi: over 4 MiB"));

  write("Escape.ccbi", "{\"format\": 1, \"root\": {\"class\": \"Node\", \"children\": [{\"include\": \"../Wide\"}]}}");
  // A path that leaves the search folders costs only that child: the rest is built and a warning
  // is logged, not an error.
  Node* escaped = reader.read("Escape");
  ASSERT_NE(escaped, nullptr);
  EXPECT_EQ(escaped->childCount(), 0u) << "an include outside the search paths is left out";
  EXPECT_TRUE(log.contains(LogLevel::Warn, "engine", "not a plain relative path"));
}

TEST_F(LayoutReaderTest, PathsGetTheirExtensionAndTheRootIsAutoreleased) {
  Node* a = reader.read("CCB/Timelines");
  Node* b = reader.read("CCB/Timelines.ccbi");
  ASSERT_TRUE(a && b);
  // Both spellings find the same file, yet each read builds a new tree.
  EXPECT_NE(a, b);
  // Watches the node without keeping it alive.
  WeakRef<Node> weak(a);
  Timelines::of(a)->stop();  // the autoplay timer would keep it
  frames.step();
  EXPECT_EQ(weak.get(), nullptr) << "nobody kept the root: it went with the frame's pool";
}

TEST_F(LayoutReaderTest, TheRegistryRetainsReplacesAndRemovesBuilders) {
  BuilderRegistry& registry = BuilderRegistry::shared();
  for (const char* kind : {"Node", "Layer", "ColorLayer", "Sprite", "NinePatch", "TextLabel", "BitmapLabel",
                           "MarkupLabel", "Menu", "ImageItem", "Button", "ScrollArea", "Particles", "ProgressFill"})
    EXPECT_NE(registry.find(kind), nullptr) << kind;
  auto* replacement = NodeBuilder::make<BuilderOf<TestLeaf>>();
  WeakRef<NodeBuilder> weak(replacement);
  // Taken as a starting value, so the test depends only on the one reference the registry adds,
  // not on how many make() leaves.
  int refs = replacement->refCount();
  registry.add("ColorLayer", replacement);
  EXPECT_EQ(replacement->refCount(), refs + 1);
  EXPECT_EQ(registry.find("ColorLayer"), replacement);
  // The layout still says "ColorLayer" for the node with tag 1; just the builder behind that name
  // has changed.
  auto* root = dynamic_cast<TestPanel*>(reader.read("CCB/Members"));
  ASSERT_NE(root, nullptr);
  EXPECT_NE(dynamic_cast<TestLeaf*>(root->childByTag(1)), nullptr) << "the replacement builds the class's nodes";
  registry.remove("ColorLayer");
  EXPECT_EQ(registry.find("ColorLayer"), nullptr);
  // The registry has dropped its reference, and ending the frame drops the one held by the pool.
  frames.step();
  EXPECT_EQ(weak.get(), nullptr) << "a removed builder is released";
  // With no builder for one of its classes the whole file is refused, not just that node.
  EXPECT_EQ(reader.read("CCB/Members"), nullptr);
}
