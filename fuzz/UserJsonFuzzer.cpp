// Player-state members of any servlet or channel reply, merged into the player over the fixture tables; then
// what the screens ask of the player.
#include <json/value.h>

#include <vector>

#include "base/JsonFiles.h"
#include "data/User.h"
#include "engine/base/RefCounted.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RowTables.h"
#include "tests/classes/data/FakeUserContext.h"

namespace {

void askAll(User& user) {
  user.getArenaChallengesLeft();
  user.getFightRateMax();
  user.getControl();
  user.getCardsInAllSite();
  user.getCardsUnSite();
  user.getMainCard();
  user.getFormulae();
  user.getFormulaeDict();
  user.getUnequipped();
  user.getAdvCrystalNum();
  user.getLatestPassedRegion();
  user.getLatestCaveMap();
  user.getLatestGrassMap();
  for (const Card& card : user.getCards()) user.getBestRarityOfCard(card.id / 100);
  for (int map : {101, 102, 190, 199}) {
    user.hasAccessToMap(map);
    user.getLevelStars(map);
    user.hasReachedDailyLimit(map);
  }
  for (int region = 0; region < 3; ++region) user.getLevelStarsForRegion(region);
  user.numNewNotice();
  user.numNewEmail();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  fuzzing::loadFixtureTables();
  static data_testing::FakeUserContext context;
  context.regionMaps[1] = {101, 102, 199};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::text(data, size);
  std::vector<char> bytes(text.begin(), text.end());
  Json::Value reply;
  if (!readJsonData(&bytes, reply)) return 0;
  User& user = *User::Self();
  user.clear();
  // A first merge fills the player; the same reply again changes what is there.
  user.LoadFromJson(reply);
  askAll(user);
  user.LoadFromJson(reply);
  askAll(user);
  engine::ReleasePool::drainCurrent();
  return 0;
}
