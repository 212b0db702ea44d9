/*
 * Finds includes that break the order of the game's folders. The top folder of a path gives its
 * rank, and a quoted include is a finding when it reaches a higher rank, or another folder of the
 * same rank without a listed crossing. check works on text alone, so it can be tested without
 * files; checkTree reads the files under a folder and hands each to check with its path relative
 * to that folder, on which ranks and crossings depend.
 */
#include "tests/classes/IncludeOrder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace include_order {

namespace {

// The six feature folders share rank 5, so between them the crossings decide. A folder left out of
// this table goes unchecked: its files give no findings, and includes of its headers are skipped.
const std::map<std::string, int>& ranks() {
  static const std::map<std::string, int> table = {
      {"base", 1},   {"data", 2},  {"net", 3},    {"runtime", 4}, {"account", 5}, {"battle", 5},
      {"heroes", 5}, {"modes", 5}, {"social", 5}, {"shop", 5},    {"app", 6},
  };
  return table;
}

// A path without a slash gives an empty name, which has no rank, so a file directly in the root is
// skipped.
std::string topFolder(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool allowedCrossing(const std::string& file, const std::string& include, const std::vector<Crossing>& allowed) {
  // The including side matches by prefix and the header as a whole: "modes/tower/" covers the
  // files below that folder but none in modes/arena/.
  for (const Crossing& c : allowed)
    if (startsWith(file, c.from) && include == c.header) return true;
  return false;
}

}  // namespace

std::string Finding::text() const { return file + ":" + std::to_string(line) + ": includes \"" + include + "\""; }

// A row opens one direction: modes/ may include battle/BattleScene.h, which lets nothing in
// battle/ include modes/. Rows count only between folders of equal rank, as check does not consult
// them for an include that goes up. A header wanted by two features needs a row for each.
const std::vector<Crossing>& crossings() {
  static const std::vector<Crossing> list = {
      {"modes/", "battle/BattleScene.h", "a mode pushes the battle scene with its fight"},
      {"modes/", "battle/BattleScore.h", "a mode queues the battle's result dialogs"},
      {"modes/", "battle/BattleLoseConfirmDialog.h", "a lost fight offers the ways to grow stronger"},
      {"modes/", "battle/BattleLoseConfirmDialogForPve.h", "a lost explore fight offers the ways to grow stronger"},
      {"modes/", "heroes/formation/HeroFormationLayer.h", "explore, plunder and the boss open the line-up"},
      {"modes/tower/", "heroes/formation/HeroFormationHeroSet.h",
       "the tower's line-up places heroes as formation does"},
      {"modes/tower/", "heroes/formation/HeroFormationFateMenu.h", "the tower's hero choice shows the fate list"},
      {"modes/arena/", "heroes/equipment/EquipMainScene.h", "a plunder combine opens the equipment screen"},
      {"modes/arena/", "heroes/equipment/EquipDetail.h", "a plunder recipe shows the equipment's detail"},
      {"modes/boss/", "shop/AbstractActivityPane.h", "the boss and bush activities are panes of the activity bar"},
      {"modes/boss/", "shop/RankCompetitionModel.h", "the bush activity reads the competition ranking"},
      {"shop/", "modes/boss/DungeonModel.h", "the activity bar's boss item reads the boss's state"},
      {"shop/", "modes/maps/RefillEnergyConfirmDialog.h", "an energy quest opens the energy refill"},
      {"shop/", "account/ChannelHelper.h", "recharge pays through the channel bridge"},
      {"shop/", "heroes/equipment/InhibitorCell.h", "the gacha result lists the drawn heroes as hero cells"},
      {"shop/", "modes/ModeRequest.h", "the lucky roller spins over the channel as the modes ask"},
      {"battle/", "heroes/formation/FateTexts.h", "the battle's fate layer shows the fates' texts"},
      {"battle/", "heroes/formation/HeroFormationFateMenu.h", "the battle's fate layer shows the fate list"},
      {"battle/", "social/FriendCheckScene.h", "the result of a fight with a stranger offers the line-up viewer"},
      {"battle/", "social/FriendUseEyeConfirm.h", "the line-up viewer of a stranger costs gems"},
      {"battle/", "social/FriendsModel.h", "the result of a fight with a stranger offers a follow"},
      {"battle/", "social/SocialNames.h", "the follow is a social message"},
      {"social/", "battle/BattleScene.h", "a friendly fight is played in the battle scene"},
      {"social/", "battle/BattleScore.h", "a revenge queues the battle's result dialogs"},
      {"social/", "battle/BattleLoseConfirmDialog.h", "a lost revenge offers the ways to grow stronger"},
      {"social/", "modes/maps/PvpEnergyRoad.h", "a revenge without PvP energy takes plunder's road"},
      {"social/", "heroes/equipment/EquipDetail.h", "the line-up viewer shows a piece's detail"},
      {"social/", "heroes/formation/HeroFormationFateMenu.h", "the line-up viewer shows the line-up's fates"},
      {"social/", "account/ChannelHelper.h", "the friends screen's invite button follows the channel"},
      {"social/", "account/EditBoxUtil.h",
       "the friend search box takes its placeholder's place as the account boxes do"},
      {"heroes/formation/", "battle/BattleScript.h", "the fate list reads the fates' indices as battles do"},
      {"heroes/handbook/", "modes/maps/RegionMapScene.h", "a hero's source opens its region map"},
      {"heroes/bag/", "account/NickNameInputLayer.h", "the rename card opens the name dialog"},
      {"account/", "shop/ContinueRewardLayer.h", "the login road shows the login reward"},
      {"account/", "shop/SystemNoticeLayer.h", "the login road and settings show the notice board"},
      {"account/", "shop/OfferWallTapjoy.h", "the login road starts the offer walls"},
      {"account/", "shop/OfferWallDuoMeng.h", "the login road starts the offer walls"},
      {"account/", "shop/ConvertKeyLayer.h", "settings open the gift-code dialog"},
  };
  return list;
}

int rank(const std::string& path) {
  auto it = ranks().find(topFolder(path));
  return it == ranks().end() ? 0 : it->second;
}

std::vector<Finding> check(const std::string& file, const std::string& text, const std::vector<Crossing>& allowed) {
  // Takes spaces around the hash, but neither angle-bracket includes nor lines that start with //.
  // The capture is the path between the quotes.
  static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Finding> findings;
  const int own = rank(file);
  if (own == 0) return findings;
  const std::string ownFolder = topFolder(file);
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before any line is skipped, so the number stays the line's place in the file.
    ++number;
    std::smatch m;
    if (!std::regex_search(line, m, includeLine)) continue;
    const std::string include = m[1];
    const int target = rank(include);
    // Without the folder test, an include inside the file's own folder would pass for a sideways
    // one.
    if (target == 0 || topFolder(include) == ownFolder) continue;
    const bool up = target > own;
    // From modes/ (5), an app/ header (6) goes up and is reported whatever the list says, a shop/
    // header (5) goes sideways and is reported unless listed, and a data/ header (2) does neither.
    const bool sideways = target == own && !allowedCrossing(file, include, allowed);
    if (up || sideways) findings.push_back({file, number, include});
  }
  return findings;
}

std::vector<Finding> checkTree(const std::string& classesDir, const std::vector<Crossing>& allowed) {
  namespace fs = std::filesystem;
  std::vector<Finding> findings;
  const fs::path root(classesDir);
  // Throws when the folder does not exist, so a wrong path cannot pass as a tree without findings.
  // Files come in no specified order, and so do their findings.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // generic_string writes forward slashes on each platform, as topFolder and the crossing
    // prefixes expect.
    auto found = check(fs::relative(entry.path(), root).generic_string(), text.str(), allowed);
    findings.insert(findings.end(), found.begin(), found.end());
  }
  return findings;
}

}  // namespace include_order
