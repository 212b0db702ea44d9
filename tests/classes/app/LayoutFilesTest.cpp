// Reads every layout file of Resources/ as the game does and fails on anything a class names and does not get:
// members nobody binds, selectors and timeline calls nobody resolves, custom properties nobody takes, missing
// sub-layouts, members bound to a node of the wrong kind, and members a class needs that the file lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameLoaders.h"
#include "base/LayoutMembers.h"
#include "base/NodeUtil.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/services/Files.h"
#include "tests/support/TempDirs.h"

namespace {

namespace fs = std::filesystem;

// Every ".ccbi" file under the root, as paths relative to it, sorted.
std::vector<std::string> layoutsUnder(const std::string& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // The error_code overloads turn a root that cannot be opened into an empty list instead of an
  // exception. That matters because this scan also builds the parameter list below, before any
  // test body runs.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".ccbi")
      out.push_back(fs::relative(it->path(), root).generic_string());
  // Directory iteration has no fixed order; sorting keeps the test order the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

std::string resourcesRoot() { return std::string(VALEMOOR_SOURCE_DIR) + "/Resources/"; }

// What is wrong with one layout under the resource root, read with the start-up loaders and the per-call
// loader its factory passes.
std::vector<std::string> layoutProblems(const std::string& resources, const std::string& file) {
  // The file service and the registry are shared by the whole process, and the broken-layout tests
  // read from another root. Each call therefore sets root, search paths and loaders itself instead
  // of relying on what the last call left.
  engine::Files::shared().setResourceRoot(resources);
  engine::Files::shared().setSearchPaths({""});
  engine::BuilderRegistry& registry = engine::BuilderRegistry::shared();
  game_loaders::registerStartupLoaders(registry);
  // A per-call loader is added only when its own layout is the one being read, under the class
  // name it serves.
  for (const auto& layout : game_loaders::perCallLayouts())
    if (file == layout.file) registry.add(layout.className, layout.loader());

  std::vector<std::string> problems;
  // The capture has to start before the read: binding failures are collected from the log further
  // down, not from the reader's report.
  engine::Log::Capture capture;
  engine::LayoutReader reader(registry);
  engine::Retained<engine::Node> root = reader.read(file);
  // Without a tree there is nothing to walk, so this is the only problem returned, whatever the
  // report or the log holds.
  if (!root) return {"cannot be read"};
  const engine::LayoutReport& report = reader.report();
  auto list = [&](const std::vector<engine::LayoutReport::Entry>& entries, const char* what) {
    for (const auto& e : entries) problems.push_back(e.file + ": " + e.nodePath + ": " + what + " " + e.name);
  };
  list(report.members, "member not bound:");
  list(report.selectors, "selector not resolved:");
  list(report.calls, "timeline call not resolved:");
  list(report.customs, "custom property not taken:");
  list(report.includes, "sub-layout missing:");
  // Only errors tagged "assert" count as binding failures; other log lines do not fail a layout.
  for (const auto& entry : capture.entries())
    if (entry.level == engine::LogLevel::Error && entry.tag == "assert")
      problems.push_back("binding failure at " + entry.text);
  // The opposite direction to report.members: that list holds names from the file that found no
  // owner, while this walk asks each owner in the finished tree which of its own members stayed
  // empty.
  forEachInTree(root.get(), [&](engine::Node* node) {
    if (auto* owner = dynamic_cast<const HasLayoutMembers*>(node))
      for (const auto& name : owner->layoutMembers().unbound())
        problems.push_back(node->className() + " lacks member " + name);
  });
  // An empty list means the layout passed.
  return problems;
}

// The parameter is a layout's path relative to Resources/, as layoutsUnder returns it.
class LayoutFileTest : public ::testing::TestWithParam<std::string> {};

}  // namespace

// If the scan found nothing, the parameterised suite below would have no cases and so nothing to
// fail. Two known files prove that it reached the real tree.
TEST(LayoutFilesTest, ResourcesHoldTheGamesLayouts) {
  std::vector<std::string> files = layoutsUnder(resourcesRoot());
  for (const char* expected : {"CCBPublish/CCB/MessageBoxLayer1.ccbi", "CCBPublish/CCB/Connecting.ccbi"})
    EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
}

TEST_P(LayoutFileTest, EveryClassGetsWhatItNames) {
  std::vector<std::string> problems = layoutProblems(resourcesRoot(), GetParam());
  // One failure per problem, so a single run lists everything wrong with the file.
  for (const auto& p : problems) ADD_FAILURE() << GetParam() << ": " << p;
}

INSTANTIATE_TEST_SUITE_P(Resources, LayoutFileTest, ::testing::ValuesIn(layoutsUnder(resourcesRoot())),
                         [](const auto& info) {
                           // googletest accepts only letters, digits and underscores here and
                           // wants unique names. The folder is dropped, so two layouts with the
                           // same stem in different folders would clash, as would "A-b" and "A_b".
                           std::string name = fs::path(info.param).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

struct BrokenCase {
  const char* file;
  const char* problem;
  // googletest finds this by argument lookup and prints the file name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.file; }
};

class BrokenLayoutTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLayoutTest, CheckFindsTheFault) {
  std::vector<std::string> problems =
      layoutProblems(testing_support::fixturePath("runtime/layouts"), std::string("CCB/") + GetParam().file);
  bool found = false;
  // A substring match is enough, so the expected text may leave out the file and node path in
  // front of it, and the layout may have further problems.
  for (const auto& p : problems) found = found || p.find(GetParam().problem) != std::string::npos;
  EXPECT_TRUE(found) << GetParam().file;
}

// Each fixture stands for one kind of finding in layoutProblems. A new kind of check there needs a
// broken layout here to prove that it can fail.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenLayoutTest,
                         ::testing::Values(BrokenCase{"UnknownMember.ccbi", "member not bound: _noSuchMember"},
                                           BrokenCase{"UnknownSelector.ccbi", "selector not resolved: okClicked"},
                                           BrokenCase{"UnknownCall.ccbi", "timeline call not resolved: onShown"},
                                           BrokenCase{"UnknownCustom.ccbi", "custom property not taken: volume"},
                                           BrokenCase{"MissingInclude.ccbi", "sub-layout missing:"},
                                           BrokenCase{"WrongKind.ccbi", "binding failure at "},
                                           BrokenCase{"LackingMember.ccbi", "ErrorDialog lacks member _messageLabel"},
                                           BrokenCase{"Unreadable.ccbi", "cannot be read"}),
                         [](const auto& info) { return fs::path(info.param.file).stem().string(); });
