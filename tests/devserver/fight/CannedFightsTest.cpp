// The canned battle scripts of devserver/data/fights/: each is the builder's text for its request and passes
// the schema check. With VALEMOOR_WRITE_FIGHTS set, the test writes them anew instead.
#include "devserver/src/fight/FightBuilder.h"
#include "devserver/src/fight/FightCheck.h"
#include "tests/devserver/fight/DemoFights.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace devserver::fight;
using devserver_test::DemoFights;

namespace {

namespace fs = std::filesystem;

// Starts from the source directory, so rewritten scripts land in the source tree wherever the test
// is run from.
fs::path fightsDir() { return fs::path(VALEMOOR_SOURCE_DIR) / "devserver" / "data" / "fights"; }

struct Canned {
  const char* file;
  std::uint64_t seed;
  int formation;  // 0: the demo role on both sides
  FightOutcome outcome;
  int reason;
  int actions;
};

// Each row is both a file name and the full request that makes the file, so a changed row needs
// the file written anew. The number of rows must also match the number of .json files in the
// folder.
const Canned kCanned[] = {
    {"demo_win.json", 7, 10002, FightOutcome::Win, 2, 0},
    {"demo_loss.json", 11, 10503, FightOutcome::Loss, 2, 0},
    {"tower_win.json", 3, 900011, FightOutcome::Tower, 1, 0},
    {"bench_500.json", 500, 0, FightOutcome::Win, 1, 500},
};

std::string cannedText(const Canned& c) {
  const auto& fights = DemoFights::get();
  FightRequest r;
  r.seed = c.seed;
  r.nearRole = &fights.demoRole();
  r.farFormation = c.formation;
  // Without a formation the demo role fights itself, and the opponent's name and level are given
  // along with it.
  if (c.formation == 0) {
    r.farRole = &fights.demoRole();
    r.opponentName = "Demo";
    r.opponentLevel = 5;
  }
  r.outcome = c.outcome;
  r.reason = c.reason;
  r.actions = c.actions;
  std::string error;
  auto script = FightBuilder(fights.tables()).build(r, &error);
  EXPECT_TRUE(script) << c.file << ": " << error;
  // The files end with a line break that the builder's text lacks, and the comparison is byte for
  // byte. A failed build is already reported above, and the empty text lets the remaining rows go
  // on.
  return script ? FightBuilder::text(*script) + "\n" : std::string();
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The buffer iterators keep white space, and binary mode keeps line ends as they are. A missing
  // file reads as an empty string, which then fails the caller's check.
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST(CannedFights, EachIsTheBuildersTextForItsRequest) {
  bool write = std::getenv("VALEMOOR_WRITE_FIGHTS") != nullptr;
  for (const auto& c : kCanned) {
    std::string text = cannedText(c);
    fs::path file = fightsDir() / c.file;
    if (write) {
      fs::create_directories(fightsDir());
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the file is read back below.
      std::ofstream(file, std::ios::binary) << text;
    }
    EXPECT_EQ(readFile(file), text) << c.file << " differs from the builder's; VALEMOOR_WRITE_FIGHTS=1 rewrites it";
  }
}

TEST(CannedFights, EveryFileInTheFolderPassesTheCheck) {
  FightCheck check(DemoFights::get().tables());
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fightsDir())) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    Json::Value script = DemoFights::parse(readFile(entry.path()));
    std::string name = entry.path().filename().string();
    ASSERT_TRUE(script.isObject()) << name << " is not JSON";
    auto problems = check.problems(script);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << name << ": " << problems.front();
    auto outcome = DemoFights::outcomeProblems(script);
    EXPECT_TRUE(outcome.empty()) << name << ": " << outcome.front();
  }
  // Catches a script in the folder that has no row in the table, which the comparison with the
  // builder would pass over.
  EXPECT_EQ(files, int(std::size(kCanned)));
}

TEST(CannedFights, TheSetHoldsAWinALossATowerWinAndA500ActionBattle) {
  std::map<int, int> outcomes;
  int longest = 0;
  for (const auto& c : kCanned) {
    Json::Value script = DemoFights::parse(readFile(fightsDir() / c.file));
    outcomes[script["isWin"].asInt()]++;
    int actions = 0;
    // A step with event 2 counts as one action; the bench row asks for 500 of them.
    for (const auto& record : script["value"]) actions += record[0]["event"].asInt() == 2 ? 1 : 0;
    longest = std::max(longest, actions);
  }
  EXPECT_GT(outcomes[1], 0);
  EXPECT_GT(outcomes[0], 0);
  EXPECT_GT(outcomes[3], 0);
  EXPECT_EQ(longest, 500);
}
