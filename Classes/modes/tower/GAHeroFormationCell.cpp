/*
 * Fills a formation slot whose nodes are found by tag path once the layout has loaded, not bound
 * by name. The owner sets the empty flag before the card, because setCard decides from the flag
 * what to show. Locking takes two steps: setState stores the unlock level and checkState compares
 * it with the player's level. A press reaches the click delegate through bindButton and
 * onClickSelectHero.
 */
#include "modes/tower/GAHeroFormationCell.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/layout/Timelines.h"

namespace {

struct PropertyTag {
  const char* attribute;
  int tag;
};

// Each tag names a child of _propertyTags, so these numbers have to match the layout.
const PropertyTag kPropertyTags[] = {{"fa_HP", 1}, {"fa_AP", 2},  {"fa_AD", 3}, {"fa_AR", 4},
                                     {"fa_MR", 5}, {"at_IAR", 6}, {"at_IMR", 7}};

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

GAHeroFormationCell* GAHeroFormationCell::make() {
  return dynamic_cast<GAHeroFormationCell*>(
      loadCCB(kLayout, "GAHeroFormationCell", GAHeroFormationCellLoader::loader()));
}

GAHeroFormationCell* GAHeroFormationCell::create() { return engine::makeAutoreleased<GAHeroFormationCell>(); }

void GAHeroFormationCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  engine::Node* base = nodeByTagPath(this, {1});
  // Without the child tagged 1 the pointers stay null, and the null checks in the setters skip the
  // drawing.
  if (!base) return;
  _button = requireNode<engine::PushButton>(nodeByTagPath(base, {1}));
  _rarity = requireNode<HeroRarity>(nodeByTagPath(base, {2}));
  _propertyTags = nodeByTagPath(base, {3});
  if (_propertyTags)
    for (engine::Node* child : _propertyTags->children()) _propertyTagList.push_back(child);
  _icon = requireNode<engine::Sprite>(nodeByTagPath(base, {4}));
  _levelNode = nodeByTagPath(base, {5});
  // The path {5, 1} is the child tagged 1 inside the child tagged 5, so hiding _levelNode hides
  // this label too.
  _level = nodeByTagPath(base, {5, 1});
  _lock = nodeByTagPath(base, {6});
  _lockLabel = nodeByTagPath(base, {6, 1});
  showNode(_levelNode, false);
  showNode(_icon, false);
}

void GAHeroFormationCell::setEnableButton(bool enabled) {
  if (_button) _button->setEnabled(enabled);
}

void GAHeroFormationCell::setLockVisible(bool visible) { showNode(_lock, visible); }

void GAHeroFormationCell::setPropertyTagVisible(bool visible) { showNode(_propertyTags, visible); }

// With _isNull still at its default of true, a real card gets its texture, rarity and level, but
// the icon and level stay hidden.
void GAHeroFormationCell::setCard(const Card& card) {
  showNode(_icon, !_isNull);
  showNode(_levelNode, !_isNull);
  if (_isNull && _rarity) _rarity->setRatity(static_cast<ERarity::Enum>(0));
  if (&card == &Card::NullCard()) return;
  if (engine::Texture* texture = card.getSmallIconTexture())
    if (_icon) _icon->setTexture(texture);
  if (_rarity) _rarity->setRatity(static_cast<ERarity::Enum>(card.rarity));
  if (_level) setLabelText(_level, std::to_string(card.level));
}

// Leaves the lock itself unchanged until checkState runs.
void GAHeroFormationCell::setState(int& level) {
  _unlockLevel = level;
  if (_lockLabel) setLabelText(_lockLabel, std::to_string(level));
}

bool GAHeroFormationCell::checkState() {
  // The bound is inclusive: for unlock level 30, a player at 29 sees the lock and gets false, one
  // at 30 gets true.
  const bool open = User::Self()->level >= _unlockLevel;
  showNode(_lock, !open);
  return open;
}

// Hides the whole set first so that one tag at most remains: "fa_AR" shows the child tagged 4, and
// an unknown name shows none.
void GAHeroFormationCell::setPropertyTag(const std::string& attribute) {
  for (engine::Node* child : _propertyTagList) child->setVisible(false);
  for (const PropertyTag& entry : kPropertyTags)
    if (attribute == entry.attribute && _propertyTags) showNode(_propertyTags->childByTag(entry.tag), true);
}

void GAHeroFormationCell::setAnimation(const std::string& timeline) {
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->run(timeline);
}

void GAHeroFormationCell::onClickSelectHero(engine::Node*) {
  if (_click) _click(this);
}

engine::ActionBinder::ButtonHandler GAHeroFormationCell::bindButton(engine::RefCounted* target,
                                                                    const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickSelectHero") return {};
  return [this](engine::Node* sender, int) { onClickSelectHero(sender); };
}
