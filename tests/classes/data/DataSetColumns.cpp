/*
 * Describes the columns each data file must have in a compact text form and checks rows against
 * it. A description is a list of words "name:kind", with '?' after the kind for an optional column
 * and '*' after the name for a prefix. columnsOf hands out the text for a file, and columnProblems
 * parses it and compares it with one row in both directions, so missing, mistyped and unknown
 * columns are all found. Problems come back as texts, which lets the caller say which row they
 * belong to.
 */
#include "tests/classes/data/DataSetColumns.h"

#include <cctype>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace data_testing {

namespace {

// Appends ":kind" to each name.
std::string each(const std::string& names, const std::string& kind) {
  // Each word is written with a space in front, so the result can follow another description
  // directly, as in "iD:i" + each("par", "n"), which gives "iD:i par:n". Text added after it needs
  // its own leading space.
  std::istringstream in(names);
  std::string name;
  std::string out;
  while (in >> name) out += " " + name + ":" + kind;
  return out;
}

const std::string kEquipAttributes =
    "at_AD at_AP at_AR at_AS at_CC at_CCD at_CDR at_HE at_HE_P at_HP at_IAD at_IAD_P at_IAP at_IAP_P at_IAR "
    "at_IAR_P at_IMR at_IMR_P at_ITD_P at_LS at_MR at_MS at_RAD at_RAD_P at_RAP at_RAP_P at_RTD_P at_SV at_TE "
    "ba_AD_P ba_AR_P ba_AS_P ba_HP_P ba_MR_P ba_MS_P";
const std::string kSkinBonuses =
    "at_CCD at_IAD_P at_IAP_P at_IAR_P at_IMR_P at_ITD_P at_LS at_RAD_P at_RAP_P at_RTD_P at_SV at_CDR at_AP_P "
    "at_CC ba_AD_P ba_AR_P ba_AS_P ba_HP_P ba_MR_P ba_MS_P aD_P aR_P aS_P hP_P mR_P mS_P";
const std::string kWorldInts =
    "maxPkpoint maxEnergy energyregen pkpointregen buyenergyprice buyenergyregen buypkpointprice buypkpointregen "
    "maxequiplv maxgreencardlv maxbluecardlv maxpurplecardlv maxgoldencardlv maxspecialcardlv maxviplv "
    "maxdailyscore consumefortop cardlvpar topnpcrange maxcdr bosswarminrolelv bosswaraddtimes bosswaraddprice "
    "bosswaradditem bosswaraddeffect bosswaradditemnumber friendwatchprice friendwatchitem friendspktimes "
    "maxfriends universalid universalnum1 universalnum2 universalnum3 minpklv chatitem chatitemnumber "
    "gachadiscount servergachaprice servergachapriceby10 towerrefreetimes towerreprice towergboxminstar "
    "towersboxminstar assess redeemcode newsweb facebook";

// Builds 4 x 2 x 4 = 32 names such as "greenbasecc" and "goldenlvparsv". They carry no kind yet,
// because the caller passes them through each(), and the leading space separates them from the
// names they are added to.
std::string rarityFactorKeys() {
  std::string keys;
  for (const char* rarity : {"green", "blue", "purple", "golden"}) {
    for (const char* part : {"base", "lvpar"}) {
      for (const char* attr : {"cc", "cdr", "ls", "sv"}) keys += std::string(" ") + rarity + part + attr;
    }
  }
  return keys;
}

// Gives " dropway1:d? value1:d?" and so on up to 4. The numbers are optional text, and the two
// halves of a pair are checked separately, so a dropway without its value is not reported here.
std::string dropWays() {
  std::string keys;
  for (int k = 1; k <= 4; ++k) keys += " dropway" + std::to_string(k) + ":d? value" + std::to_string(k) + ":d?";
  return keys;
}

// Keyed by the names in dataSetFiles(), so per-zone files appear with their "_1" suffix, and a
// file added there needs an entry here too. Kinds: i integer, n number, s text, d decimal text, l
// comma-separated decimals, a array of integers, r array of objects, o object of integers under
// decimal names. For files of nested rows the columns describe the innermost row, not the
// containers around it.
const std::map<std::string, std::string>& columnTable() {
  static const std::map<std::string, std::string> table = {
      {"localization.json", "stringId:s zh:s"},
      {"item.json", "iD:i itemName:s price:i type:i useType:i useLevel:i showtype:i consumption:i"},
      {"equip.json", "iD:i itemName:s type:i equipRarity:i price:i passiveID:i" + each(kEquipAttributes, "n?")},
      {"equip_combine.json", "iD:i goldCost:i type:i target:i needEquip:a"},
      {"card.json", "iD:i rarity:i type:l control:i skill01ID:i skill02ID:i skill03ID:i" +
                        each("ba_HP ba_AR ba_MR ba_AD ba_MS at_AP at_CC at_CDR at_HE at_HE_P at_IAR at_IMR "
                             "at_LS at_SV at_TE",
                             "i?") +
                        each("ba_AS at_CCD at_IAR_P at_IMR_P", "n?") +
                        each("lv_AD lv_AR lv_AS lv_HP lv_MR lv_MS", "n") + " defaultskin:i"},
      {"pve.json",
       "iD:i type:i regionID:i levelname:s levelDescribe:s pre_level:i prelv2:i consume:i dailyRule:i "
       "dailyfinish:i lvRule:i dropIcon*:s?"},
      {"pveall.json", "mapID:i mappointID:i formation:i sceneId:s"},
      {"formation.json", "iD:i skinID:d npcs:a npcLvs:a"},
      // The attribute columns of an NPC are the server's; the client reads the other ten.
      {"npc.json",
       "iD:i type:i rarity:i npcLv:i skinName:s skinId:i animationName:s skill01ID:i skill02ID:i "
       "skill03ID:i ba_HP:i? ba_AD:i?"},
      {"dialog.json", "iD:i iconRight:i nextID:i npcType:i npcIcon:s npcName:s text:s"},
      {"formula.json", "iD:i iconName:s type:i equipid:i"},
      {"formula_combine.json",
       "formulaID:i itemID:i" + each("patch1ID patch2ID patch3ID patch4ID patch5ID patch6ID", "i")},
      {"r_worldpar_1.json",
       each(kWorldInts + rarityFactorKeys(), "i") + each("cardUpgradeArg itemsale equipsale equiplvsale", "n")},
      {"role_base.json", each("opentime1 closetime1 opentime2 closetime2 opentime3 closetime3", "s") +
                             each("energyregen1 energyregen2 energyregen3", "i")},
      {"card_exp.json", "iD:i" + each("greenEXP blueEXP purpleEXP goldenEXP specialEXP greenofferEXP blueofferEXP "
                                      "purpleofferEXP goldenofferEXP specialofferEXP",
                                      "i")},
      {"card_evo.json", "cardId:i evoCoinCost:i evoTarget:i materials:r maxevolv:i mincardlv:i"},
      {"skin.json", "iD:i cardID:i skinName:s" +
                        each("greenanimationName blueanimationName purpleanimationName goldenanimationName "
                             "specialanimationName",
                             "s") +
                        each(kSkinBonuses, "n?") + " price:i? vipBuy:i?"},
      {"skill.json", "iD:i isNormalSkill:i skillname:s? skilldescription:s? skillicon:s?"},
      {"recharge.json",
       "iD:i coin:i money:i discount:n type:i? seat:i? present:i? product_ID_IOS:s? "
       "product_ID_google:s?"},
      {"r_mall_1.json",
       "iD:i item:i price:i currencyType:i discount:n seat:i state:i viplv:i limitteam:i "
       "limitsaleadd:i"},
      {"viprole.json", each("viplevel competition energybuying pkpointbuying equipdoublelv equiptriplelv fightrate "
                            "present recharge control skiptime towercount servergachacount",
                            "i") +
                           " saleLimit:o"},
      {"role_exp.json", each("iD exp pvpexp control dailyloot cardnumber maxequipaddlv npclv", "i")},
      {"buff.json", "iD:i buffeffect:s"},
      {"task.json", "iD:i eventtype:s maxdone:i scone:i reward:i"},
      {"task_reward.json", "iD:i condition:i reward:i rewardicon:s rewardname:s"},
      {"challenge.json", each("pveid gold exp energy dailyfinish", "i")},
      {"vipTask.json", "iD:i drop:i rewardtype:i task:i tasktype:i taskicon:s seat:i"},
      {"equipunactive.json", "iD:i type:i field:s basepar:n lvpar:n"},
      {"landingaddup.json", each("addup rewardtype rewardID number", "i")},
      {"starreward.json", "iD:i regionid:i condition:i reward:s"},
      {"r_bossbase_1.json", "iD:i minrolelv:i cycle:i begintime:s endtime:s begindate:s"},
      {"r_bosswar_1.json", each("iD team index preIndex starttime closetime bossid1 bossid2 bossid3", "i") +
                               each("dungeonname dungeondescription dungeonRes dungeonIcon battlescene", "s")},
      {"r_activity_1.json", "iD:i begintime1:s endtime1:s begintime2:s endtime2:s"},
      {"equiplvup.json", "iD:i" + each("greenNeed blueNeed purpleNeed goldenNeed greentotal bluetotal purpletotal "
                                       "goldentotal",
                                       "i")},
      {"handbook.json", "config:i type:i" + dropWays()},
      {"equipbook.json", "equipid:i type:i" + dropWays()},
      {"fb_prize.json", "prize_id:i item_id:i need:i name:s description:s"},
      {"fate.json", "iD:i fates:r"},
      {"assist.json", "iD:i openlv:i par:n property:s"},
      {"towerformation.json", each("iD formation cardnum team", "i")},
      {"servergacha.json", each("iD itemid itemnum", "i")},
      {"system_notice.json", "flag:l? title:s? systemNotice:s?"},
  };
  return table;
}

// One parsed word of a description. The kind is a letter understood by hasKind; a prefix column
// stands for any number of members whose names begin with its name.
struct Column {
  std::string name;
  char kind = 's';
  bool optional = false;
  bool prefix = false;
};

// Turns "dropIcon*:s?" into the name "dropIcon" with kind 's', optional and prefix both set. Order
// is kept, though the checks do not depend on it except when two columns match one name.
std::vector<Column> parseColumns(const std::string& columns) {
  std::vector<Column> out;
  std::istringstream in(columns);
  std::string word;
  while (in >> word) {
    Column c;
    // Every word must have a non-empty name, a colon and a kind letter; nothing here reports a
    // word without them.
    auto colon = word.find(':');
    c.name = word.substr(0, colon);
    c.kind = word[colon + 1];
    c.optional = word.back() == '?';
    // The star belongs to the name part, before the colon, while the question mark is the last
    // character of the whole word.
    c.prefix = c.name.back() == '*';
    if (c.prefix) c.name.pop_back();
    out.push_back(c);
  }
  return out;
}

// Accepts digits only, so "" and "-5" and " 7" fail while "007" passes. The length is not limited,
// so a pass does not mean that the number fits an int.
bool isDecimal(const std::string& text) {
  if (text.empty()) return false;
  for (char ch : text) {
    // isdigit is undefined for negative values, which the bytes of non-ASCII text can be where
    // char is signed.
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

// Empty text is a valid empty list, unlike in isDecimal. "1,2" passes and "1,,2" fails on its
// empty middle part.
bool isDecimalList(const std::string& text) {
  if (text.empty()) return true;
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    if (!isDecimal(part)) return false;
  }
  // getline yields no empty part after a final comma, so "1," would pass the loop and has to be
  // caught here.
  return text.back() != ',';
}

// Takes one of RapidJSON's type tests as a member pointer. The value must already be known to be
// an array, since GetArray asserts it; an empty array passes.
bool allOf(const rapidjson::Value& list, bool (rapidjson::Value::*test)() const) {
  for (const auto& element : list.GetArray()) {
    if (!(element.*test)()) return false;
  }
  return true;
}

bool hasKind(const rapidjson::Value& v, char kind) {
  switch (kind) {
    case 'i':
      // Needs a whole number within the 32-bit signed range; 5.0 is parsed as a double and fails,
      // so columns that may have a fraction use 'n'.
      return v.IsInt();
    case 'n':
      return v.IsNumber();
    case 's':
      return v.IsString();
    case 'd':
      return v.IsString() && isDecimal(v.GetString());
    case 'l':
      return v.IsString() && isDecimalList(v.GetString());
    case 'a':
      // The type test comes first because allOf may only be called on an array; the same holds for
      // 'r'.
      return v.IsArray() && allOf(v, &rapidjson::Value::IsInt);
    case 'r':
      return v.IsArray() && allOf(v, &rapidjson::Value::IsObject);
    case 'o':
      if (!v.IsObject()) return false;
      // Both sides count: {"12": 3} passes, while {"gold": 3} and {"12": "3"} fail. An empty
      // object passes.
      for (const auto& m : v.GetObject()) {
        if (!m.value.IsInt() || !isDecimal(m.name.GetString())) return false;
      }
      return true;
    default:
      // A wrong letter is a mistake in the table and not in the data, so it fails the test
      // directly besides being reported as a mismatch.
      ADD_FAILURE() << "unknown column kind " << kind;
      return false;
  }
}

bool matches(const Column& c, const std::string& name) {
  // "dropIcon" as a prefix matches "dropIcon1" and "dropIcon" itself; a name shorter than the
  // prefix compares unequal.
  return c.prefix ? name.compare(0, c.name.size(), c.name) == 0 : name == c.name;
}

}  // namespace

std::string columnsOf(const std::string& file) {
  auto it = columnTable().find(file);
  if (it == columnTable().end()) {
    ADD_FAILURE() << "no columns for " << file;
    // With an empty description each member of a row would count as unknown, so the failure above
    // names the real cause.
    return std::string();
  }
  return it->second;
}

// For "iD:i openlv:i" the row {"iD": "7", "foo": 1} gives three problems: "iD" is not of kind i,
// "openlv" is missing and "foo" is unknown. An empty result means that the row fits. The first
// pass goes through the description, the second through the row.
std::vector<std::string> columnProblems(const std::string& columns, const rapidjson::Value& row) {
  std::vector<std::string> problems;
  if (!row.IsObject()) return {"not an object"};
  std::vector<Column> list = parseColumns(columns);
  for (const Column& c : list) {
    // A prefix names no single member to look up, so it is left to the second pass and is not
    // reported as missing, with or without '?'.
    if (c.prefix) continue;
    auto it = row.FindMember(c.name.c_str());
    if (it == row.MemberEnd()) {
      if (!c.optional) problems.push_back("\"" + c.name + "\" missing");
    } else if (!hasKind(it->value, c.kind)) {
      problems.push_back("\"" + c.name + "\" is not of kind " + c.kind);
    }
  }
  for (const auto& m : row.GetObject()) {
    std::string name = m.name.GetString();
    const Column* known = nullptr;
    for (const Column& c : list) {
      // The search does not stop at the first match, so if several columns fit a name the last one
      // listed decides.
      if (matches(c, name)) known = &c;
    }
    if (!known) {
      problems.push_back("unknown column \"" + name + "\"");
    } else if (known->prefix && !hasKind(m.value, known->kind)) {
      problems.push_back("\"" + name + "\" is not of kind " + known->kind);
    }
  }
  return problems;
}

}  // namespace data_testing
