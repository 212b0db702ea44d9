/*
 * Builds the name and sentence of each fate from localised templates and table rows. rows() drives
 * the work: for each fate it joins conditionSentence(), which tells who must be present, to
 * effectSentence(), which tells what is gained, and then sorts by activity. Both sentences collect
 * names and values first and pass them to fill() as marker and text pairs. No state is kept
 * between calls, and a missing row or unknown type yields empty text instead of stopping the list.
 */
#include "heroes/formation/FateTexts.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "base/ValueFormat.h"
#include "data/DBTableBase.h"
#include "data/FateItem.h"
#include "data/FateSystemHelper.h"
#include "data/FateSystemPrototype.h"
#include "data/HeroPrototype.h"
#include "data/L10NPrototype.h"
#include "data/SkillPrototype.h"
#include "engine/base/Log.h"

namespace fate_texts {

namespace {

constexpr const char* kTag = "fate";
// The separator between a hero's name and a skin's, as the templates write it.
constexpr const char* kDot = "\xC2\xB7";

void wrong(const char* text = "Wrong!!!") { engine::Log::write(engine::LogLevel::Warn, kTag, text); }

std::string l10n(const std::string& key) { return localizedString(key); }

std::string cardName(int skinId) { return l10n("cardname" + std::to_string(skinId)); }

std::string skinName(int skinId) { return l10n("skinname" + std::to_string(skinId)); }

// A partner of a rarity condition: the plain name at rarity 1, else the rarity template before it.
std::string rarityText(const FateItemActivation& c) {
  // The rarity word goes in front of the name, so conditionSentence() can later find the plain
  // name inside this text and replace it.
  std::string partner = heroTypeName(c.cardId);
  if (c.param == 1) return partner;
  return fill(l10n("fatecardlv"), {{"#", l10n("cardlv" + std::to_string(c.param))}}) + partner;
}

// A partner of a skin condition: the skin template with the hero and skin names in its skin place.
std::string skinText(const FateItemActivation& c) {
  // The marker includes the dot before "#", so the template's own dot is consumed and the joined
  // name brings the one that remains.
  return fill(l10n("fatecardskin"), {{std::string(kDot) + "#", cardName(c.param) + kDot + skinName(c.param)}});
}

// A condition type other than 1 or 2 gives an empty text, which leaves the partner's place in the
// sentence blank.
std::string partnerText(const FateItemActivation& c) {
  if (c.type == 1) return rarityText(c);
  if (c.type == 2) return skinText(c);
  return std::string();
}

// strtod gives 0 for text that holds no number, where std::stod would throw on bad table data.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string skillName(int ownerId, int slot) {
  const HeroPrototype* hero = DBTableBase<HeroPrototype, int>::findByID(ownerId);
  int skillId = 0;
  // A slot outside 1 to 3 is logged and leaves the id at 0, as does a missing hero row. The lookup
  // below still runs, and the name stays empty if it finds nothing.
  if (slot == 1 || slot == 2 || slot == 3) {
    if (hero) skillId = slot == 1 ? hero->skill01ID : slot == 2 ? hero->skill02ID : hero->skill03ID;
  } else {
    wrong("Wrong Type!!!");
  }
  std::string name;
  if (const SkillPrototype* skill = DBTableBase<SkillPrototype, int>::findByID(skillId)) skill->getName(name);
  return name;
}

}  // namespace

// Turns a hero type into its default skin id: type 12 gives 12 * 100 + 300001 = 301201, so the key
// is "cardname301201".
std::string heroTypeName(int heroType) { return cardName(heroType * 100 + 300001); }

std::string fill(const std::string& templateText, const std::vector<std::pair<std::string, std::string>>& markers) {
  // The text as pieces, each either the template's own (searchable) or a filled-in value.
  struct Piece {
    std::string text;
    bool own;
  };
  // Keeping filled-in values as separate pieces stops a later marker from matching inside them.
  // With "#-$", "#" as "A$" and "$" as "B", the pieces become "", "A$", "-", "B", "" and the
  // result is "A$-B".
  std::vector<Piece> pieces{{templateText, true}};
  for (const auto& [marker, value] : markers) {
    bool found = false;
    // An empty marker would match at position 0 of any text, so it skips the search and is logged
    // as not found.
    for (std::size_t i = 0; i < pieces.size() && !found && !marker.empty(); ++i) {
      if (!pieces[i].own) continue;
      std::size_t at = pieces[i].text.find(marker);
      if (at == std::string::npos) continue;
      // The tail is copied before the piece is cut at the marker, otherwise the text after the
      // marker would be lost. It stays searchable for the markers that follow.
      Piece after{pieces[i].text.substr(at + marker.size()), true};
      pieces[i].text.resize(at);
      pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, {{value, false}, after});
      found = true;
    }
    if (!found) wrong();
  }
  std::string out;
  for (const Piece& p : pieces) out += p.text;
  return out;
}

std::string conditionSentence(const FateItem& fate, int ownerId) {
  // An owner id is its hero type times 100 plus a remainder, so 1203 belongs to type 12.
  // Conditions name partners by type, which is why the comparison below uses this value.
  const int ownerType = ownerId / 100;
  const std::string ownerName = heroTypeName(ownerType);
  std::string a;
  std::string b;
  if (fate.actives.size() == 1) {
    a = ownerName;
    b = partnerText(fate.actives.front());
  } else if (fate.actives.size() > 1) {
    // Maps keyed by hero type put partners in ascending type order, and emplace keeps the first
    // text when a partner has two conditions of the same kind.
    std::map<int, std::string> rarityTexts;
    std::map<int, std::string> plainNames;
    std::map<int, std::string> skinTexts;
    for (const FateItemActivation& c : fate.actives) {
      if (c.cardId == ownerType) {
        if (c.type == 2)
          a = skinName(c.param) + kDot + cardName(c.param);
        else
          wrong();
        continue;
      }
      a = ownerName;
      plainNames.emplace(c.cardId, heroTypeName(c.cardId));
      if (c.type == 1)
        rarityTexts.emplace(c.cardId, rarityText(c));
      else if (c.type == 2)
        skinTexts.emplace(c.cardId, skinText(c));
    }
    // A partner with both a rarity and a skin condition must appear once. Its plain name inside
    // the rarity text is replaced by the skin text, and the skin entry is erased so the join below
    // does not list it again.
    for (auto it = skinTexts.begin(); it != skinTexts.end();) {
      auto rarity = rarityTexts.find(it->first);
      if (rarity == rarityTexts.end()) {
        ++it;
        continue;
      }
      const std::string& plain = plainNames[it->first];
      // Searching for an empty name would succeed at position 0 and insert the skin text in front,
      // so an empty name counts as not found.
      std::size_t at = plain.empty() ? std::string::npos : rarity->second.find(plain);
      if (at != std::string::npos) rarity->second.replace(at, plain.size(), it->second);
      it = skinTexts.erase(it);
    }
    const std::string sign = l10n("fatesign");
    // Partners with a rarity text come before those that have just a skin text. The sign goes
    // between entries and not before the first.
    for (const auto* texts : {&rarityTexts, &skinTexts})
      for (const auto& entry : *texts) b += (b.empty() ? "" : sign) + entry.second;
  }
  return fill(l10n("fateactive"), {{"#", a}, {"$", b}});
}

std::string effectSentence(const FateItem& fate, int ownerId) {
  const std::string ownerName = heroTypeName(ownerId / 100);
  // The sentence names the partner of the first condition alone, even when the fate has several.
  const std::string firstPartner = fate.actives.empty() ? std::string() : heroTypeName(fate.actives.front().cardId);
  switch (fate.type) {
    case 1:
      // The parameter is a fraction shown as a whole percentage: "0.25" becomes 25 and then "25%".
      // The "%" in that value cannot be taken for the "%" marker, because fill() does not search
      // inserted text.
      return fill(l10n("fateeffect1"), {{"*", ownerName},
                                        {"#", l10n("fateattr_" + fate.effect.second)},
                                        {"$", firstPartner},
                                        {"%", l10n("fateattr_" + fate.effect.first)},
                                        {"&", std::to_string(static_cast<long long>(number(fate.par) * 100)) + "%"}});
    case 2:
      return fill(l10n("fateeffect2"),
                  {{"*", ownerName},
                   {"#", l10n("fateattr_" + fate.effect.third)},
                   {"$", formatEquipAttributeValue(fate.effect.third, static_cast<float>(number(fate.par)))}});
    case 3:
      return fill(
          l10n("fateeffect3"),
          {{"#", ownerName}, {"$", skillName(ownerId, fate.effect.value)}, {"%", l10n("skilldescription" + fate.par)}});
    default:
      return std::string();
  }
}

std::vector<FateParams> rows(const FateSystemPrototype& row, int ownerId, const std::vector<int>& activeIndices) {
  std::vector<FateParams> active;
  std::vector<FateParams> inactive;
  for (const FateItem& fate : row.fates) {
    FateParams p;
    p.first = FateSystemHelper::getFateName(ownerId / 100, fate.index);
    p.second = conditionSentence(fate, ownerId) + effectSentence(fate, ownerId);
    // Both flags come from one lookup of the fate's own index, not of its position in the table
    // row.
    p.active = p.activeFirst = std::find(activeIndices.begin(), activeIndices.end(), fate.index) != activeIndices.end();
    (p.active ? active : inactive).push_back(std::move(p));
  }
  // Two lists joined at the end keep table order within each group, which an unstable sort by flag
  // would not promise.
  active.insert(active.end(), inactive.begin(), inactive.end());
  return active;
}

}  // namespace fate_texts
