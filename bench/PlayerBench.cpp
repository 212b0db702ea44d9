// The player object: merging a login-sized enter-game reply against a bare jsoncpp parse of its text, and merging
// one changed element into that player and into one ten times its size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include <json/reader.h>

#include "bench/support/BenchMain.h"
#include "bench/support/LoginReply.h"
#include "data/User.h"
#include "engine/base/Log.h"

namespace {

using bench::DeltaKind;
using bench::PlayerSize;

// Left at its default member values, which make the login size that the merges and the parse start
// from.
const PlayerSize kLogin;

// Times the merge into an empty player. The reply is built once, outside the loop, and the player
// is the one shared User, so each pass clears it with the clock stopped; otherwise later passes
// would merge into elements already there.
void LoadFromJson(benchmark::State& state) {
  engine::Log::setStderrEnabled(false);
  const Json::Value reply = bench::loginReply(kLogin);
  User& user = *User::Self();
  for (auto _ : state) {
    state.PauseTiming();
    user.clear();
    state.ResumeTiming();
    user.LoadFromJson(reply);
  }
  // loginReply numbers cards and equips from 1 without repeats, so a smaller count means elements
  // were lost.
  if (user.getAllCards().size() != static_cast<std::size_t>(kLogin.cards) ||
      user.getEquips().size() != static_cast<std::size_t>(kLogin.equips))
    state.SkipWithError("the merge dropped elements");
}

void BareJsonCppParse(benchmark::State& state) {
  const std::string text = bench::compactJson(bench::loginReply(kLogin));
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  for (auto _ : state) {
    // Value and errors are new in each pass, so building and freeing the tree is timed with the
    // parse.
    Json::Value value;
    std::string errors;
    benchmark::DoNotOptimize(reader->parse(text.data(), text.data() + text.size(), &value, &errors));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Merges one changed element (of the kind) into a player of scale times the login size.
void OneDelta(benchmark::State& state, int scale, DeltaKind kind) {
  engine::Log::setStderrEnabled(false);
  const PlayerSize size = kLogin.times(scale);
  User& user = *User::Self();
  // The other benchmarks leave their elements in this same shared User.
  user.clear();
  user.LoadFromJson(bench::loginReply(size));
  const Json::Value delta = bench::oneDelta(size, kind);
  // The delta carries an id the player already has, so the card count checked below must not
  // change.
  for (auto _ : state) user.LoadFromJson(delta);
  if (user.getAllCards().size() != static_cast<std::size_t>(size.cards)) state.SkipWithError("the delta lost cards");
}

}  // namespace

BENCHMARK(LoadFromJson)->Name("PlayerMerge/LoadFromJson")->Unit(benchmark::kMicrosecond);
BENCHMARK(BareJsonCppParse)->Name("PlayerMerge/BareJsonCppParse")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  const std::pair<const char*, DeltaKind> kinds[] = {
      {"card", DeltaKind::Card}, {"equip", DeltaKind::Equip}, {"item", DeltaKind::Item}};
  for (const auto& [name, kind] : kinds) {
    for (const auto& [sizeName, scale] : {std::pair<const char*, int>{"Login", 1}, {"TenTimes", 10}}) {
      // Gives names such as OneDelta/TenTimes/equip, registered before runBenchmarks starts them.
      std::string label = std::string("OneDelta/") + sizeName + "/" + name;
      benchmark::RegisterBenchmark(label.c_str(), OneDelta, scale, kind)->Unit(benchmark::kMicrosecond);
    }
  }
  return bench::runBenchmarks(argc, argv);
}
