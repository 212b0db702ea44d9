/*
 * Checks the layout checker on two levels: against the packaged layout files, and against small
 * scenes built to hold one known fault or none. For the packaged files it sets the resource root,
 * loads the sprite sheets, collects the class names the layouts use, registers builders for them,
 * and then reads and checks one layout after another with localised texts. The table tests build a
 * scene per case and compare the findings with an expected phrase. Steps that use Files or Frames
 * depend on the setup done at the start of the packaged test.
 */
#include "engine/render/LayoutFit.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutNames.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/services/Files.h"
#include "engine/ui/Frames.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Ends in a slash, so relative paths are appended to it directly.
const std::string kResources = std::string(VALEMOOR_SOURCE_DIR) + "/Resources/";

// The game's classes stand in as the engine kinds they build on: menu items as image items, the rest (screens,
// dialogs, cells) as layers, sized by their layout.
void addStandIns(BuilderRegistry& registry, const std::set<std::string>& classes) {
  for (const std::string& name : classes) {
    if (registry.find(name)) continue;
    registry.add(name, registry.find(name.find("MenuItem") != std::string::npos ? "ImageItem" : "Layer"));
  }
}

// Returns paths relative to the resource root, which must be set by then because the files are
// read through Files. On the way it adds the class names found in the nodes to `classes`, where
// the set drops duplicates.
std::vector<std::string> layoutFiles(std::set<std::string>& classes) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(kResources + "CCBPublish/CCB")) {
    if (entry.path().extension() != ".ccbi") continue;
    files.push_back("CCBPublish/CCB/" + entry.path().filename().string());
    std::string text;
    Files::shared().readText(files.back(), text);
    LayoutDocument::parse(text).forEachNode([&](const NodeSpec& n) {
      if (!n.className.empty()) classes.insert(n.className);
    });
  }
  // Directory order is unspecified; sorting makes the run and its messages come in the same order
  // everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

// The packaged texts, then the demo world's (which holds every layout key): stringId -> text.
std::map<std::string, std::string> localisation() {
  std::map<std::string, std::string> texts;
  // A stringId present in both files ends up with the text from the Resources file, which is read
  // second and overwrites the first.
  for (const std::string& file : {std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data/package/localization.json",
                                  kResources + "Json/localization.json"}) {
    std::string text;
    // A file that can't be read or isn't a JSON object is passed over, so one of the two is
    // enough. The caller asserts that the map isn't empty.
    if (!Files::shared().readText(file, text)) continue;
    Json::Value rows;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &rows, nullptr) || !rows.isObject()) continue;
    // Rows lacking a string in either field are skipped, and their ids then count as unknown keys.
    for (const Json::Value& row : rows)
      if (row.isObject() && row["stringId"].isString() && row["zh"].isString())
        texts[row["stringId"].asString()] = row["zh"].asString();
  }
  return texts;
}

// Gives one indented line per finding for use in failure messages, and an empty string for no
// findings.
std::string describe(const std::vector<FitFinding>& findings) {
  std::string out;
  for (const FitFinding& f : findings) out += "  " + f.nodePath + ": " + f.text + "\n";
  return out;
}

// Checks the tree: one finding holding `found`, or none when it is null.
std::vector<FitFinding> checkFinds(Node* root, const char* what, const char* found) {
  // The checks are EXPECTs, so a failing case in a table doesn't keep the later cases from
  // running.
  std::vector<FitFinding> findings = LayoutFit::check(root);
  if (!found) {
    EXPECT_TRUE(findings.empty()) << what << ":\n" << describe(findings);
    return {};
  }
  EXPECT_EQ(findings.size(), 1u) << what << ":\n" << describe(findings);
  // The count check above doesn't stop the function, so an empty list has to be caught before
  // findings[0] is read.
  if (findings.empty()) return {};
  EXPECT_NE(findings[0].text.find(found), std::string::npos) << what << ": " << findings[0].text;
  return findings;
}

// A layout read on its own shows every alternative its screen picks from (texts over each other) and the
// images the screen fills in later (no size yet): those findings are for the screens as drawn.
bool failsALayout(const FitFinding& f) { return f.kind != FitKind::Overlap && f.kind != FitKind::NoSize; }

}  // namespace

TEST(LayoutFit, EveryPackagedLayoutFitsTheScreen) {
  Files::shared().setResourceRoot(kResources);
  Files::shared().setSearchPaths({""});
  // The sheets are loaded before any layout is read, so that the picture names in the layouts can
  // be found in them.
  for (const auto& entry : fs::directory_iterator(kResources + "CCBPublish/Textures"))
    if (entry.path().extension() == ".plist")
      Frames::shared().addSheet("CCBPublish/Textures/" + entry.path().filename().string());
  std::set<std::string> classes;
  std::vector<std::string> files = layoutFiles(classes);
  // Guards against a pass that proves nothing: with no layouts found, the loop below would check
  // nothing and succeed.
  ASSERT_GT(files.size(), 10u);
  BuilderRegistry registry;
  registry.addEngineKinds();
  addStandIns(registry, classes);
  const std::map<std::string, std::string> texts = localisation();
  ASSERT_FALSE(texts.empty());
  auto localise = [&texts](const std::string& key) {
    auto it = texts.find(key);
    // A key without a text gives an empty string.
    return it == texts.end() ? std::string() : it->second;
  };
  std::size_t reported = 0, missing = 0;
  for (const std::string& file : files) {
    Node* root = LayoutReader(registry).read(file);
    // A layout that can't be read ends the test here, while findings in a layout are reported and
    // the loop goes on.
    ASSERT_TRUE(root) << file;
    std::vector<FitFinding> findings = LayoutFit::check(root, localise);
    std::vector<FitFinding> failing;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(failing), failsALayout);
    EXPECT_TRUE(failing.empty()) << file << ":\n" << describe(failing);
    // Counts the findings that are tolerated here: with 5 findings of which 1 fails the layout, 4
    // are added.
    reported += findings.size() - failing.size();
    missing += LayoutFit::missingPictures(root).size();
  }
  // These totals are printed for information; no check depends on them.
  std::printf("%zu layouts: %zu texts over others or nodes without a size, %zu missing pictures (no art ships)\n",
              files.size(), reported, missing);
}

TEST(LayoutFit, FindsNodesOffTheScreenAndTextsTheirLabelsCannotHold) {
  struct Case {
    const char* what;
    std::function<Node*()> make;
    const char* found;  // nullptr: nothing
  };
  const Case cases[] = {
      {"a layer off the right edge",
       [] {
         ColorLayer* l = ColorLayer::create(Rgba{255, 0, 0, 255});
         l->setContentSize(Size(50, 50));
         // The layer spans x 700 to 750, past the right edge of a screen 640 wide.
         l->setPosition(700, 100);
         return l;
       },
       "wholly outside"},
      {"a hidden layer off the screen",
       [] {
         ColorLayer* l = ColorLayer::create(Rgba{255, 0, 0, 255});
         l->setContentSize(Size(50, 50));
         // As far outside as a layer can be faulted for, but hidden nodes aren't reported.
         l->setPosition(-200, 100);
         l->setVisible(false);
         return l;
       },
       nullptr},
      {"a layer half on the screen",
       [] {
         ColorLayer* l = ColorLayer::create(Rgba{255, 0, 0, 255});
         l->setContentSize(Size(50, 50));
         // Spans x -25 to 25. A node is reported when it is wholly outside, not when an edge cuts
         // through it.
         l->setPosition(-25, 100);
         return l;
       },
       nullptr},
      {"a list's row scrolled out of its view, below the screen",
       [] {
         ScrollArea* list = ScrollArea::create(Size(400, 300));
         list->setPosition(100, 20);
         ColorLayer* row = ColorLayer::create(Rgba{255, 0, 0, 255});
         row->setContentSize(Size(400, 30));
         // In screen terms the row lies at y 20 - 80 = -60 and ends at -30, below the screen. It
         // is excused because the list's own view is on the screen and can scroll to it.
         row->setPosition(0, -80);
         list->container()->addChild(row);
         return list;
       },
       nullptr},
      {"a list whose view lies off the screen",
       [] {
         ScrollArea* list = ScrollArea::create(Size(400, 300));
         // Here the view itself spans y -400 to -100, so scrolling can't help. The row at y 100 is
         // inside the view, yet one finding is expected in total, not one per node.
         list->setPosition(100, -400);
         ColorLayer* row = ColorLayer::create(Rgba{255, 0, 0, 255});
         row->setContentSize(Size(400, 30));
         row->setPosition(0, 100);
         list->container()->addChild(row);
         return list;
       },
       "wholly outside"},
      {"a long word in a narrow label", [] { return TextLabel::create("Unbreakable", "", 24, Size(60, 0)); },
       "wider than its dimensions"},
      {"more lines than a fixed height",
       [] { return TextLabel::create("one two three four five six", "", 24, Size(80, 30)); },
       "taller than its dimensions"},
      {"a text that fits", [] { return TextLabel::create("fits", "", 24, Size(200, 40)); }, nullptr},
  };
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    Node* node = c.make();
    // The layers and lists place themselves as part of their case; the labels are moved to the
    // middle so that only their dimensions can be at fault.
    if (dynamic_cast<TextLabel*>(node)) node->setPosition(320, 480);
    scene->addChild(node);
    std::vector<FitFinding> findings = checkFinds(scene, c.what, c.found);
    // A path must lead down from the scene. For cases that expect nothing the list is empty and
    // the loop does nothing.
    for (const FitFinding& f : findings) EXPECT_NE(f.nodePath.find("Scene/"), std::string::npos) << f.nodePath;
  }
}

TEST(LayoutFit, ALocalisationKeyIsMeasuredAsTheTextItShows) {
  Scene* scene = Scene::create();
  // The string holds a single backslash. The localiser is asked for what follows it, "ui_long".
  TextLabel* label = TextLabel::create("@string\\ui_long", "", 24, Size(100, 30));
  label->setPosition(320, 480);
  scene->addChild(label);
  EXPECT_TRUE(LayoutFit::check(scene).empty()) << "a key alone is not the text a player sees";
  auto localise = [](const std::string& key) {
    return key == "ui_long" ? std::string("a text far too long for its label") : std::string();
  };
  // The same scene checked again, now with a localiser: the finding appears and quotes the
  // localised text, not the key.
  std::vector<FitFinding> findings = LayoutFit::check(scene, localise);
  ASSERT_EQ(findings.size(), 1u) << describe(findings);
  EXPECT_NE(findings[0].text.find("\"a text far too long for its label\" needs"), std::string::npos)
      << findings[0].text;
}

TEST(LayoutFit, FindsTextsOverEachOtherAndNodesWithNoSize) {
  struct Case {
    const char* what;
    // Takes the scene instead of returning a node, because an overlap needs two nodes.
    std::function<void(Scene*)> build;
    const char* found;  // nullptr: nothing
  };
  // No dimensions are given, so these labels can't also be reported for overflowing them.
  auto text = [](const char* words, const Point& at) {
    TextLabel* l = TextLabel::create(words, "", 24);
    l->setPosition(at);
    return l;
  };
  const Case cases[] = {
      {"two texts in one place",
       [&](Scene* s) {
         s->addChild(text("Put on", Point(320, 480)));
         // Moved by only 5 and 4, so the words cross. The finding names the later child first, as
         // it is drawn on top.
         s->addChild(text("Take off", Point(325, 484)));
       },
       "text \"Take off\" is drawn over text \"Put on\""},
      {"one text above the other",
       [&](Scene* s) {
         s->addChild(text("Put on", Point(320, 480)));
         // 30 lower at a font size of 24, which leaves the lines clear of each other.
         s->addChild(text("Take off", Point(320, 450)));
       },
       nullptr},
      {"a text and its shadow",
       [&](Scene* s) {
         s->addChild(text("Gold", Point(320, 480)));
         // Overlaps as much as the first case does, but the words are the same, which is taken as
         // a shadow and not reported.
         s->addChild(text("Gold", Point(322, 478)));
       },
       nullptr},
      {"the other text hidden",
       [&](Scene* s) {
         s->addChild(text("Put on", Point(320, 480)));
         s->addChild(text("Take off", Point(320, 480)));
         // The last child is the text just added.
         s->children().back()->setVisible(false);
       },
       nullptr},
      {"the other text scrolled out of its list's view",
       [&](Scene* s) {
         s->addChild(text("Put on", Point(320, 480)));
         ScrollArea* list = ScrollArea::create(Size(200, 100));
         list->setPosition(220, 600);
         // On the screen this falls at 220 + 100 = 320 and 600 - 120 = 480, exactly on the other
         // text. The list's view starts at y 600, so the text is clipped away and nothing is
         // reported.
         list->container()->addChild(text("Take off", Point(100, -120)));
         s->addChild(list);
       },
       nullptr},
      {"an image item whose image is missing",
       [](Scene* s) {
         // The sprite has neither picture nor size, so the item has no size either. A plain node
         // without a size, the last case, is not reported.
         ImageTapItem* item = ImageTapItem::create(Sprite::create());
         item->setPosition(320, 480);
         s->addChild(item);
       },
       "has no size"},
      {"an empty node", [](Scene* s) { s->addChild(Node::create()); }, nullptr},
  };
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    c.build(scene);
    checkFinds(scene, c.what, c.found);
  }
}

TEST(LayoutFit, ListsTheVisibleNodesWhosePicturesAreMissing) {
  Scene* scene = Scene::create();
  Sprite* named = Sprite::createWithFrame(SpriteFrame::create("Icon_Gold.png", nullptr, Rect(0, 0, 40, 40)));
  named->setPosition(100, 100);
  scene->addChild(named);
  Sprite* member = Sprite::create();
  // No frame is set, so no picture name is known. The size makes it count as missing, and the
  // member name attached below is what it is listed under.
  member->setContentSize(Size(60, 60));
  member->setPosition(200, 100);
  LayoutNames::attach(member)->setMember("_icon");
  scene->addChild(member);
  Sprite* hidden = Sprite::createWithFrame(SpriteFrame::create("Hidden.png", nullptr, Rect(0, 0, 40, 40)));
  hidden->setVisible(false);
  scene->addChild(hidden);
  scene->addChild(Sprite::create());  // asks for nothing, has no size
  std::vector<MissingPicture> missing = LayoutFit::missingPictures(scene);
  // Two of the four sprites are listed, in the order they were added: the hidden one and the one
  // without name and size are left out.
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].name, "Icon_Gold.png");
  EXPECT_EQ(missing[0].nodePath, "Scene/Sprite[0]");
  EXPECT_EQ(missing[1].name, "_icon");
  EXPECT_TRUE(LayoutFit::check(scene).empty()) << "missing pictures are listed, not found at fault";
}
