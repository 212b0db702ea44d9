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
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/services/Files.h"
#include "engine/ui/Frames.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

const std::string kResources = std::string(VALEMOOR_SOURCE_DIR) + "/Resources/";

// The game's classes stand in as the engine kinds they build on: menu items as image items, the rest (screens,
// dialogs, cells) as layers, sized by their layout.
void addStandIns(BuilderRegistry& registry, const std::set<std::string>& classes) {
  for (const std::string& name : classes) {
    if (registry.find(name)) continue;
    registry.add(name, registry.find(name.find("MenuItem") != std::string::npos ? "ImageItem" : "Layer"));
  }
}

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
  std::sort(files.begin(), files.end());
  return files;
}

// The packaged texts, then the demo world's (which holds every layout key): stringId -> text.
std::map<std::string, std::string> localisation() {
  std::map<std::string, std::string> texts;
  for (const std::string& file : {std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data/package/localization.json",
                                  kResources + "Json/localization.json"}) {
    std::string text;
    if (!Files::shared().readText(file, text)) continue;
    Json::Value rows;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &rows, nullptr) || !rows.isObject()) continue;
    for (const Json::Value& row : rows)
      if (row.isObject() && row["stringId"].isString() && row["zh"].isString())
        texts[row["stringId"].asString()] = row["zh"].asString();
  }
  return texts;
}

std::string describe(const std::vector<FitFinding>& findings) {
  std::string out;
  for (const FitFinding& f : findings) out += "  " + f.nodePath + ": " + f.text + "\n";
  return out;
}

// A layout read on its own shows every alternative its screen picks from (texts over each other) and the
// images the screen fills in later (no size yet): those findings are for the screens as drawn.
bool failsALayout(const FitFinding& f) { return f.kind != FitKind::Overlap && f.kind != FitKind::NoSize; }

}  // namespace

TEST(LayoutFit, EveryPackagedLayoutFitsTheScreen) {
  Files::shared().setResourceRoot(kResources);
  Files::shared().setSearchPaths({""});
  for (const auto& entry : fs::directory_iterator(kResources + "CCBPublish/Textures"))
    if (entry.path().extension() == ".plist")
      Frames::shared().addSheet("CCBPublish/Textures/" + entry.path().filename().string());
  std::set<std::string> classes;
  std::vector<std::string> files = layoutFiles(classes);
  ASSERT_GT(files.size(), 10u);
  BuilderRegistry registry;
  registry.addEngineKinds();
  addStandIns(registry, classes);
  const std::map<std::string, std::string> texts = localisation();
  ASSERT_FALSE(texts.empty());
  auto localise = [&texts](const std::string& key) {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
  };
  std::size_t reported = 0, missing = 0;
  for (const std::string& file : files) {
    Node* root = LayoutReader(registry).read(file);
    ASSERT_TRUE(root) << file;
    std::vector<FitFinding> findings = LayoutFit::check(root, localise);
    std::vector<FitFinding> failing;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(failing), failsALayout);
    EXPECT_TRUE(failing.empty()) << file << ":\n" << describe(failing);
    reported += findings.size() - failing.size();
    missing += LayoutFit::missingPictures(root).size();
  }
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
         l->setPosition(700, 100);
         return l;
       },
       "wholly outside"},
      {"a hidden layer off the screen",
       [] {
         ColorLayer* l = ColorLayer::create(Rgba{255, 0, 0, 255});
         l->setContentSize(Size(50, 50));
         l->setPosition(-200, 100);
         l->setVisible(false);
         return l;
       },
       nullptr},
      {"a layer half on the screen",
       [] {
         ColorLayer* l = ColorLayer::create(Rgba{255, 0, 0, 255});
         l->setContentSize(Size(50, 50));
         l->setPosition(-25, 100);
         return l;
       },
       nullptr},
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
    if (dynamic_cast<TextLabel*>(node)) node->setPosition(320, 480);
    scene->addChild(node);
    std::vector<FitFinding> findings = LayoutFit::check(scene);
    if (!c.found) {
      EXPECT_TRUE(findings.empty()) << c.what << ":\n" << describe(findings);
      continue;
    }
    ASSERT_EQ(findings.size(), 1u) << c.what << ":\n" << describe(findings);
    EXPECT_NE(findings[0].text.find(c.found), std::string::npos) << findings[0].text;
    EXPECT_NE(findings[0].nodePath.find("Scene/"), std::string::npos) << findings[0].nodePath;
  }
}

TEST(LayoutFit, ALocalisationKeyIsMeasuredAsTheTextItShows) {
  Scene* scene = Scene::create();
  TextLabel* label = TextLabel::create("@string\\ui_long", "", 24, Size(100, 30));
  label->setPosition(320, 480);
  scene->addChild(label);
  EXPECT_TRUE(LayoutFit::check(scene).empty()) << "a key alone is not the text a player sees";
  auto localise = [](const std::string& key) {
    return key == "ui_long" ? std::string("a text far too long for its label") : std::string();
  };
  std::vector<FitFinding> findings = LayoutFit::check(scene, localise);
  ASSERT_EQ(findings.size(), 1u) << describe(findings);
  EXPECT_NE(findings[0].text.find("\"a text far too long for its label\" needs"), std::string::npos)
      << findings[0].text;
}
