/*
 * Keeps the state of a hero choice as parallel arrays: _states follows _cards by index, while
 * _entries, _cardAt and _marks follow the twelve site entries. prepare resets them all and has to
 * run first. touchCard then places or removes a card and touchSite removes one, both ending in
 * checkReady. Placing a card also recomputes the bond marks. When the choice is ready,
 * initFormation turns it into the list of ids.
 */
#include "modes/tower/GAHeroSelection.h"

#include <algorithm>

#include "data/DBTableBase.h"
#include "data/FateSystemPrototype.h"
#include "engine/base/Log.h"

namespace {

constexpr int kRarityKind = 1;
constexpr int kSkinKind = 2;
constexpr const char* kTag = "GASelectHero";

}  // namespace

void GAHeroSelection::sortCards(std::vector<Card>& cards) {
  // This first pass settles ties: two cards equal in rarity, level and experience with ids 30 and
  // 12 end up as 12, 30, because the stable sort below keeps their order.
  std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.cardId < b.cardId; });
  std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    if (a.level != b.level) return a.level > b.level;
    return a.exp > b.exp;
  });
}

void GAHeroSelection::prepare(std::vector<Card> cards, int roleLevel, const std::array<int, kAuxSites>& openLevels) {
  _cards.clear();
  for (Card& card : cards) {
    if (card.isNpc()) continue;
    card.fightPos = 0;
    _cards.push_back(card);
  }
  sortCards(_cards);
  _states.assign(_cards.size(), kFree);
  _entries.fill(kEmpty);
  _cardAt.fill(-1);
  _marks.fill(kNoMark);
  // Only auxiliary entries can be locked. A role level equal to the opening level leaves the site
  // open.
  for (int k = 0; k < kAuxSites; ++k)
    if (roleLevel < openLevels[static_cast<std::size_t>(k)])
      _entries[static_cast<std::size_t>(kMainSites + k)] = kLocked;
  _ready = false;
}

// Frees the card and the site together, since _states, fightPos, _entries and _cardAt have to
// agree. A locked entry must not be passed in, as it would become empty.
void GAHeroSelection::leave(int e) {
  const auto ue = static_cast<std::size_t>(e);
  const int index = _cardAt[ue];
  if (index >= 0) {
    _states[static_cast<std::size_t>(index)] = kFree;
    _cards[static_cast<std::size_t>(index)].fightPos = 0;
  }
  _entries[ue] = kEmpty;
  _cardAt[ue] = -1;
}

GAHeroSelection::Outcome GAHeroSelection::touchCard(int index) {
  Outcome out;
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) return out;
  const auto ui = static_cast<std::size_t>(index);
  // Touching a placed card takes it out again, and the outcome names the entry it left.
  if (_states[ui] != kFree) {
    for (int e = 0; e < kEntries; ++e)
      if (_cardAt[static_cast<std::size_t>(e)] == index) out.entry = e;
    if (out.entry >= 0) leave(out.entry);
    checkReady();
    return out;
  }
  // Ready means that no entry is empty, so a further card has nowhere to go.
  if (_ready) return out;
  const Card& card = _cards[ui];
  // The type check comes before the search for a site, so a duplicate is refused with a message
  // and entry stays -1. The message depends on whether the card already placed sits in a main or
  // an auxiliary site.
  for (int e = 0; e < kEntries; ++e) {
    const int other = _cardAt[static_cast<std::size_t>(e)];
    if (other >= 0 && _cards[static_cast<std::size_t>(other)].getCardTypeID() == card.getCardTypeID()) {
      out.refusal = e < kMainSites ? "error7" : "error55";
      return out;
    }
  }
  // The lowest empty entry wins, so main sites fill before auxiliary ones and a gap left by a
  // removed card is filled first.
  for (int e = 0; e < kEntries && out.entry < 0; ++e)
    if (_entries[static_cast<std::size_t>(e)] == kEmpty) out.entry = e;
  if (out.entry < 0) return out;
  const auto ue = static_cast<std::size_t>(out.entry);
  // The id shares this array with kEmpty and kLocked, so a card id of 0 or -1 would be read as a
  // site state.
  _entries[ue] = card.id;
  _cardAt[ue] = index;
  _cards[ui].fightPos = siteOf(out.entry);
  _states[ui] = out.entry < kMainSites ? kInMain : kInAux;
  engine::Log::write(engine::LogLevel::Info, kTag, "finish!");
  markBonds(index, out.entry);
  checkReady();
  return out;
}

bool GAHeroSelection::touchSite(int e) {
  if (e < 0 || e >= kEntries || _cardAt[static_cast<std::size_t>(e)] < 0) return false;
  leave(e);
  checkReady();
  return true;
}

void GAHeroSelection::checkReady() {
  // Locked entries do not count as empty, so a player with locked auxiliary sites can still be
  // ready.
  _ready = std::none_of(_entries.begin(), _entries.end(), [](int v) { return v == kEmpty; });
}

// Rarity is a minimum, skin an exact match; an unknown kind fails, so its bond is not marked.
bool GAHeroSelection::satisfies(const Card& card, int kind, int value) const {
  if (kind == kRarityKind) return card.rarity >= value;
  if (kind == kSkinKind) return card.getSkinID() == value;
  return false;
}

// An auxiliary bond outranks a main one: a site in both keeps kAuxBond whichever is marked first.
void GAHeroSelection::markPair(int a, int b, bool aux) {
  for (int e : {a, b}) {
    int& m = _marks[static_cast<std::size_t>(e)];
    if (aux)
      m = kAuxBond;
    else if (m != kAuxBond)
      m = kMainBond;
  }
}

// Marks describe only the latest placement, and a card put into an auxiliary site just clears
// them.
void GAHeroSelection::markBonds(int index, int entry) {
  _marks.fill(kNoMark);
  if (entry >= kMainSites) return;
  const Card& card = _cards[static_cast<std::size_t>(index)];
  const int type = card.getCardTypeID();
  auto occupied = [&](auto&& visit) {
    for (int e = 0; e < kEntries; ++e) {
      const int other = _cardAt[static_cast<std::size_t>(e)];
      // touchCard has already entered the new card in _cardAt, so it is skipped here to keep it
      // from pairing with itself.
      if (e != entry && other >= 0) visit(e, _cards[static_cast<std::size_t>(other)]);
    }
  };
  if (const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(card.cardId)) {
    for (const FateItem& fate : row->fates) {
      if (fate.actives.size() == 1) {
        const FateItemActivation& c = fate.actives[0];
        occupied([&](int e, const Card& other) {
          if (other.getCardTypeID() == c.cardId && satisfies(other, c.type, c.param))
            markPair(entry, e, e >= kMainSites);
        });
        continue;
      }
      std::vector<int> sites;
      // A bond without conditions would otherwise count as met. With several conditions each one
      // has to hold, and the matching sites are collected before anything is marked.
      bool met = !fate.actives.empty();
      for (const FateItemActivation& c : fate.actives) {
        if (c.cardId == type) {
          if (c.type != kSkinKind) engine::Log::write(engine::LogLevel::Warn, kTag, "Wrong!!!");
          // A condition naming the placed hero itself can only be met through its skin.
          met = met && c.type == kSkinKind && satisfies(card, c.type, c.param);
          continue;
        }
        bool found = false;
        occupied([&](int e, const Card& other) {
          if (other.getCardTypeID() == c.cardId && satisfies(other, c.type, c.param)) {
            sites.push_back(e);
            found = true;
          }
        });
        met = met && found;
      }
      if (!met) continue;
      // One auxiliary partner turns the whole bond auxiliary: for a card in entry 0 with partners
      // in entries 2 and 6, all three get kAuxBond.
      const bool aux = std::any_of(sites.begin(), sites.end(), [](int e) { return e >= kMainSites; });
      for (int e : sites) markPair(entry, e, aux);
    }
  }
  // Looks at bonds from the other side: a main hero's own single-condition bond may name the card
  // just placed.
  occupied([&](int e, const Card& other) {
    if (e >= kMainSites || other.getCardTypeID() == type) return;
    const FateSystemPrototype* row = DBTableBase<FateSystemPrototype, int>::findByID(other.cardId);
    if (!row) return;
    for (const FateItem& fate : row->fates)
      if (fate.actives.size() == 1 && fate.actives[0].cardId == type &&
          satisfies(card, fate.actives[0].type, fate.actives[0].param))
        markPair(entry, e, false);
  });
}

std::vector<Card> GAHeroSelection::inSiteCards() const {
  std::vector<Card> out;
  for (int e = 0; e < kEntries; ++e) {
    const int index = _cardAt[static_cast<std::size_t>(e)];
    if (index >= 0) out.push_back(_cards[static_cast<std::size_t>(index)]);
  }
  return out;
}

std::vector<int> GAHeroSelection::initFormation() const {
  // The main heroes, the unused sixth site, then the auxiliary heroes in site order; places of missing heroes
  // (locked or empty sites) carry -1 too, so the in-site list is never read past its end.
  std::vector<int> out(kFormationPlaces, -1);
  const std::vector<Card> placed = inSiteCards();
  // Here k counts placed cards, not entries, so the split at five fits the sites only once all
  // main sites are filled, as in a ready choice. The sixth card, k = 5, then goes to place 6, and
  // the twelfth to place 12, the last one.
  for (std::size_t k = 0; k < placed.size() && k < std::size_t(kEntries); ++k)
    out[k < std::size_t(kMainSites) ? k : k + 1] = placed[k].id;
  return out;
}
