/*
 * Prepares the tables and roles that battle-script tests share, and follows a script's HP changes
 * to see whether its stated result holds. The constructor loads a world from the source tree,
 * takes the fight tables and a new demo role from it, and puts a six-hero role together by hand.
 * Tests reach the one instance through get().
 */
#include "tests/devserver/fight/DemoFights.h"

#include "devserver/World.h"
#include "devserver/src/world/WorldLoader.h"

#include <json/reader.h>

#include <map>
#include <memory>
#include <sstream>

namespace devserver_test {

namespace {

Json::Value card(int uid, int cardId, int site, int hp, int ad, const std::string& fate) {
  Json::Value c(Json::objectValue);
  c["id"] = uid;
  c["cardId"] = cardId;
  // The last digit of the card id is the rarity: 500114 gives 4.
  c["rarity"] = cardId % 10;
  c["level"] = 10;
  c["fightPos"] = site;
  c["hp"] = hp;
  c["ad"] = ad;
  c["as"] = 1.0;
  c["fate"] = fate;
  return c;
}

}  // namespace

DemoFights::DemoFights() {
  // The clock is fixed at 0, so the role created below does not depend on when the test runs. The
  // world itself lasts only as long as this constructor.
  devserver::World world(
      devserver::world::WorldLoader::load(std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data",
                                          std::string(VALEMOOR_SOURCE_DIR) + "/Resources"),
      {}, [] { return std::int64_t(0); }, 0);
  _tables = devserver::fight::FightTables::fromWorld(world);
  bool fromTemplate = false;
  _demo = world.createRole(1, 1, "demo", &fromTemplate);
  _six.role["roleName"] = "Six";
  _six.role["level"] = 20;
  const int heroes[] = {500114, 500214, 500314, 500414, 500514, 500614};
  const char* fates[] = {"1,3", "1", "", "2", "1,2", "1"};
  for (int i = 0; i < 6; ++i) {
    // The key, the card's id and its site are all i + 1. The first hero has 1200 HP and 140 ad,
    // the sixth 1700 and 190.
    _six.keyed["card"][i + 1] = card(i + 1, heroes[i], i + 1, 1200 + 100 * i, 140 + 10 * i, fates[i]);
  }
  Json::Value skin(Json::objectValue);
  skin["id"] = 1;
  skin["skinId"] = 800102;
  skin["status"] = 1;
  skin["cardId"] = 5001;
  _six.keyed["skin"][1] = skin;
}

const DemoFights& DemoFights::get() {
  // Built on the first call, and only once even if several threads call at the same time.
  static const DemoFights fights;
  return fights;
}

Json::Value DemoFights::parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value out;
  std::string errors;
  // Text that does not parse gives a null value, so callers can tell with isObject().
  if (!reader->parse(text.data(), text.data() + text.size(), &out, &errors)) return Json::Value();
  return out;
}

// Starts from the HPs in "fightRole" and lets each later step overwrite them, so the order of the
// records matters and the last value for a position counts.
std::vector<std::string> DemoFights::outcomeProblems(const Json::Value& script) {
  std::map<int, int> hp;
  for (const auto& e : script["fightRole"]) hp[e["pos"].asInt()] = e["hp"].asInt();
  for (const auto& record : script["value"]) {
    const Json::Value& step = record[0];
    int event = step["event"].asInt();
    if (event == 6) hp[step["pos"].asInt()] = step["hp"].asInt();
    if ((event == 2 || event == 4) && step.isMember("curHP")) hp[step["roleIndex"].asInt()] = step["curHP"].asInt();
    if (event == 2 || event == 4) {
      for (const auto& t : step["targetRole"]) hp[t["targetRoleIndex"].asInt()] = t["curHP"].asInt();
    }
  }
  bool nearStands = false, farStands = false;
  // Positions up to 6 are the near side, higher ones the far side. HPs of 0, -1 and -2 all count
  // as fallen.
  for (const auto& [pos, value] : hp) (pos <= 6 ? nearStands : farStands) |= value > 0;
  bool won = script["isWin"].asInt() != 0;
  std::vector<std::string> out;
  if (won != nearStands) out.push_back(won ? "won without a hero standing" : "lost with a hero standing");
  // The far side must stand exactly when the near side lost. Any "isWin" other than 0 is a win, so
  // 3 is held to the same rule as 1.
  if (farStands != !won) out.push_back(won ? "the far side still stands" : "the far side fell");
  return out;
}

}  // namespace devserver_test
