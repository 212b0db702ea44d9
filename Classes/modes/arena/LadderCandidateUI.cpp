/*
 * Builds ladder rows from two layouts, one for an opponent and one for the player. Both factories
 * load the layout, hide all rank marks, then write the texts, reveal the fitting mark and fill or
 * remove the hero slots. An opponent row keeps a copy of its record and passes it to the ladder
 * when its button is pressed. The player's row has no ladder set, so a press there does nothing.
 */
#include "modes/arena/LadderCandidateUI.h"

#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/Card.h"
#include "data/User.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"
#include "modes/arena/LadderScene.h"
#include "runtime/HeroRarity.h"

LadderCandidateUI* LadderCandidateUI::create() { return engine::makeAutoreleased<LadderCandidateUI>(); }

LadderCandidateUI::LadderCandidateUI() {
  _members.add("_name", &_name);
  _members.add("_rank", &_rank);
  _members.add("_level", &_level);
  _members.add("_rankIcon", &_rankIcon);
  for (int i = 0; i < kIcons; ++i) _members.add("_icon" + std::to_string(i + 1), &_icons[static_cast<std::size_t>(i)]);
  _members.add("_challengeButton", &_challengeButton, true);
  _members.add("_challengeLabel", &_challengeLabel, true);
}

LadderCandidateUI* LadderCandidateUI::load(const char* layout) {
  return dynamic_cast<LadderCandidateUI*>(loadCCB(layout, "LadderCandidateUI", LadderCandidateUILoader::loader()));
}

LadderCandidateUI* LadderCandidateUI::make() { return load(kLayout); }

// Has to run before a mark is chosen, because showRank turns one child on and turns none off.
void LadderCandidateUI::hideMarks() {
  if (_rankIcon)
    for (engine::Node* child : _rankIcon->children()) child->setVisible(false);
}

// Rank 2 removes the number and shows the child tagged 2; rank 7 writes "7" and shows the child
// tagged 4.
void LadderCandidateUI::showRank(int rank) {
  int mark = kPlainRankTag;
  if (rank >= 1 && rank <= kMedals) {
    if (_rank) _rank->removeFromParent(true);
    _rank = nullptr;
    mark = rank;
  } else if (_rank) {
    setLabelText(_rank, itostr(rank));
  }
  if (engine::Node* node = _rankIcon ? _rankIcon->childByTag(mark) : nullptr) node->setVisible(true);
}

// The caller must keep i within 1 to kIcons, as the index is not checked here. The rarity frame is
// looked up as the icon's child tagged i, so removing the icon takes its frame along.
void LadderCandidateUI::setIcon(int i, engine::Texture* texture, int rarity, bool present) {
  // A reference to the array slot, so that nulling it below also changes what icon(i) returns.
  engine::Node*& icon = _icons[static_cast<std::size_t>(i - 1)];
  if (!icon) return;
  if (!present) {
    icon->removeFromParent(true);
    icon = nullptr;
    return;
  }
  if (auto* sprite = dynamic_cast<engine::Sprite*>(icon))
    if (texture) sprite->setTexture(texture);
  if (auto* frame = dynamic_cast<HeroRarity*>(icon->childByTag(i)))
    frame->setRatity(static_cast<ERarity::Enum>(rarity));
}

LadderCandidateUI* LadderCandidateUI::make(const RobPlayer& opponent, LadderScene* ladder) {
  LadderCandidateUI* row = make();
  if (!row) return nullptr;
  row->_opponent = opponent;
  row->_ladder = ladder;
  row->hideMarks();
  if (row->_name) setLabelText(row->_name, opponent["roleName"].isString() ? opponent["roleName"].asString() : "");
  if (row->_level) setLabelText(row->_level, itostr(opponent.getLevel()));
  row->showRank(opponent.getArenaRank());
  const Json::Value& status = opponent["status"];
  // A missing or non-integer status counts as not challengeable, and the button and its label are
  // removed.
  if (!status.isInt() || status.asInt() != kChallengeable) {
    for (engine::Node** node : {&row->_challengeButton, &row->_challengeLabel}) {
      if (*node) (*node)->removeFromParent(true);
      *node = nullptr;
    }
  }
  std::vector<std::string> icons = opponent.getIconNames();
  std::vector<int> rarities = opponent.getRarities();
  for (int i = 1; i <= kIcons; ++i) {
    auto at = static_cast<std::size_t>(i - 1);
    bool present = at < icons.size();
    // A name that is not plain came back empty: the slot keeps its layout picture.
    engine::Texture* texture = present && !icons[at].empty() ? engine::Textures::shared().add(icons[at]) : nullptr;
    // A hero without a matching rarity entry gets rarity 0. With three icon names, slots 4 and 5
    // are passed as not present and disappear.
    row->setIcon(i, texture, at < rarities.size() ? rarities[at] : 0, present);
  }
  return row;
}

LadderCandidateUI* LadderCandidateUI::makeFromUserSelf() {
  LadderCandidateUI* row = load(kOwnLayout);
  if (!row) return nullptr;
  User* user = User::Self();
  row->hideMarks();
  // This mark is shown in addition to the one showRank picks, so a player at rank 2 has the
  // children tagged 5 and 2 visible.
  if (engine::Node* own = row->_rankIcon ? row->_rankIcon->childByTag(kOwnRowTag) : nullptr) own->setVisible(true);
  if (row->_name) setLabelText(row->_name, user->roleName);
  if (row->_level) setLabelText(row->_level, itostr(user->level));
  // Rank 0 means no rank yet: the number is blanked and showRank is skipped, since it would print
  // "0".
  if (user->arenaRank == 0) {
    if (row->_rank) setLabelText(row->_rank, "");
  } else {
    row->showRank(user->arenaRank);
  }
  std::vector<Card> cards = user->getCardsInSite();
  for (int i = 1; i <= kIcons; ++i) {
    auto at = static_cast<std::size_t>(i - 1);
    bool present = at < cards.size();
    row->setIcon(i, present ? cards[at].getSmallIconTexture() : nullptr, present ? cards[at].rarity : 0, present);
  }
  return row;
}

void LadderCandidateUI::challengeClicked(engine::Node*, int) {
  if (_ladder) _ladder->challengeClicked(_opponent);
}

// The row offers no tap handlers; its button is served by bindButton.
engine::ActionBinder::TapHandler LadderCandidateUI::bindTap(engine::RefCounted*, const std::string&) { return {}; }

engine::ActionBinder::ButtonHandler LadderCandidateUI::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "challengeClicked") return [this](engine::Node* sender, int events) { challengeClicked(sender, events); };
  return {};
}

bool LadderCandidateUI::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
