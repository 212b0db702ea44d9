/*
 * Fills a hero panel from an owned card or a prototype row, and shows a skill's text while its
 * button is held. setCardUID and setCardID each store their id, redraw numbers and icons through
 * updateAttrs, then append the fate list through fillFates. The node pointers are filled by name
 * through _members while the layout loads, so the names registered in the constructor must match
 * the layout's. A per-frame update polls the buttons and calls showSkill when one is found held
 * while the description is hidden.
 */
#include "heroes/handbook/HeroSkillInfoLayer.h"

#include <vector>

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/HeroPrototype.h"
#include "data/SkillPrototype.h"
#include "data/User.h"
#include "heroes/formation/HeroFormationFateMenu.h"

namespace {

const HeroPrototype* heroRow(int id) { return DBTableBase<HeroPrototype, int>::findByID(id); }

// Any index other than 0 or 1 gives the third skill, so callers keep to 0 to 2.
int skillOf(const HeroPrototype& hero, int button) {
  return button == 0 ? hero.skill01ID : button == 1 ? hero.skill02ID : hero.skill03ID;
}

}  // namespace

HeroSkillInfoLayer* HeroSkillInfoLayer::create() { return engine::makeAutoreleased<HeroSkillInfoLayer>(); }

HeroSkillInfoLayer::HeroSkillInfoLayer() {
  // Layout names count from 1 and the arrays from 0: i = 0 ties "_skillButton1" to slot 0.
  for (int i = 0; i < 3; ++i) {
    _members.add("_skillButton" + std::to_string(i + 1), &_skillButtons[static_cast<std::size_t>(i)]);
    _members.add("_skillIcon" + std::to_string(i + 1), &_skillIcons[static_cast<std::size_t>(i)]);
  }
  _members.add("_skillDescNode", &_skillDescNode);
  _members.add("_attributeNode", &_attributeNode);
  _members.add("_fateNode", &_fateNode);
  _members.add("_skillNameLabel", &_skillNameLabel);
  _members.add("_skillDescLabel", &_skillDescLabel);
  _members.add("_hpLabel", &_hpLabel);
  _members.add("_adLabel", &_adLabel);
  _members.add("_apLabel", &_apLabel);
  _members.add("_arLabel", &_arLabel);
  _members.add("_mrLabel", &_mrLabel);
  _members.add("_msLabel", &_msLabel);
  _members.add("_fateBackground", &_fateBackground);
}

bool HeroSkillInfoLayer::init() {
  if (!engine::InputLayer::init()) return false;
  _prototypeId = 0;
  _cardUid = 0;
  everyFrame("HeroSkillInfoLayer::update", [this](float dt) { update(dt); });
  return true;
}

HeroSkillInfoLayer* HeroSkillInfoLayer::make() { return dynamic_cast<HeroSkillInfoLayer*>(loadCCB(kLayout)); }

// The description must start hidden, because update treats its visibility as the record of whether
// a skill is being shown.
void HeroSkillInfoLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (_attributeNode) _attributeNode->setVisible(true);
  if (_skillDescNode) _skillDescNode->setVisible(false);
}

void HeroSkillInfoLayer::updateAttrs() {
  const HeroPrototype* hero = nullptr;
  if (_prototypeId > 0) {
    hero = heroRow(_prototypeId);
    if (hero) {
      setLabelText(_hpLabel, std::to_string(hero->ba_HP));
      setLabelText(_adLabel, std::to_string(hero->ba_AD));
      // This branch takes no such value from the prototype row, so the label gets a fixed 0.
      setLabelText(_apLabel, "0");
      setLabelText(_arLabel, std::to_string(hero->ba_AR));
      setLabelText(_mrLabel, std::to_string(hero->ba_MR));
      setLabelText(_msLabel, std::to_string(hero->ba_MS));
    }
  } else if (_cardUid > 0) {
    const Card& card = User::Self()->getCardByUID(_cardUid);
    hero = heroRow(card.cardId);
    setLabelText(_hpLabel, std::to_string(card.hp));
    setLabelText(_adLabel, std::to_string(card.ad));
    setLabelText(_apLabel, std::to_string(card.ap));
    setLabelText(_arLabel, std::to_string(card.ar));
    setLabelText(_mrLabel, std::to_string(card.mr));
    setLabelText(_msLabel, std::to_string(card.ms));
    // The auxiliary sites each add a share of their hero's fight value to one attribute.
    const std::vector<std::pair<engine::Node*, int>> bySite = {
        {_hpLabel, card.hp}, {_adLabel, card.ad}, {_apLabel, card.ap}, {_arLabel, card.ar}, {_mrLabel, card.mr}};
    for (const Card& helper : User::Self()->getCardsInAuxSite()) {
      // Positions 21 to 25 map to indexes 0 to 4, from _hpLabel to _mrLabel; cards at other
      // positions are skipped, and _msLabel gets no bonus.
      const int index = helper.fightPos - 21;
      if (index < 0 || index >= static_cast<int>(bySite.size())) continue;
      const auto* site = DBTableBase<HeroAuxiliaryFormationPrototype, int>::findByID(helper.fightPos);
      // The cast drops the fraction: a fightValue of 1005 with a par of 0.1 gives 100.5 and adds
      // 100. Without a row for the site the bonus is 0.
      const int bonus = site ? static_cast<int>(helper.fightValue * site->par) : 0;
      setLabelText(bySite[static_cast<std::size_t>(index)].first,
                   std::to_string(bySite[static_cast<std::size_t>(index)].second + bonus));
    }
  }
  // Without a hero row there are no skill ids to look up, so the icons stay as they are.
  if (!hero) return;
  for (int i = 0; i < 3; ++i) {
    const SkillPrototype* skill = DBTableBase<SkillPrototype, int>::findByID(skillOf(*hero, i));
    engine::Sprite* icon = _skillIcons[static_cast<std::size_t>(i)];
    // A missing row or icon skips just this slot; the other skills are still drawn.
    if (!skill || !icon) continue;
    if (engine::Texture* texture = skill->getIconTexture()) icon->setTexture(texture);
  }
}

void HeroSkillInfoLayer::setCardUID(int uid, Card& card, bool flag) {
  // Must be stored before updateAttrs, which reads the id to choose its source.
  _cardUid = uid;
  updateAttrs();
  fillFates(card.cardId, card, flag);
}

void HeroSkillInfoLayer::setCardID(int prototypeId, Card& card, bool flag) {
  _prototypeId = prototypeId;
  updateAttrs();
  fillFates(prototypeId, card, flag);
}

void HeroSkillInfoLayer::fillFates(int prototypeId, Card& card, bool flag) {
  int count = 0;
  engine::Node* list = HeroFormationFateMenu::setFate({card}, {prototypeId}, _rowExtent, flag, true, false, count);
  if (_fateNode && list) {
    _fateNode->addChild(list);
    // The negative y puts the list below the fate node's origin. With an extent of 200 it sits at
    // y = -200 and the background gets a height of 250.
    list->setPosition(15, static_cast<float>(-_rowExtent));
  }
  // Hidden in the layout, where it hangs below the layer, until there is a list to frame.
  if (_fateBackground) {
    _fateBackground->setContentSize(engine::Size{570, static_cast<float>(_rowExtent + 50)});
    _fateBackground->setVisible(true);
  }
  // Added last because the position and background above need the extent without the panel's own
  // share: 200 becomes 515 for getSizeYCount.
  _rowExtent += kPanelExtent;
}

void HeroSkillInfoLayer::update(float) {
  // The poll runs from init on, so it must do nothing until one of the setters has supplied an id.
  if (_prototypeId <= 0 && _cardUid <= 0) return;
  int held = -1;
  for (int i = 0; i < 3 && held < 0; ++i)
    if (_skillButtons[static_cast<std::size_t>(i)] && _skillButtons[static_cast<std::size_t>(i)]->isSelected())
      held = i;
  if (!_skillDescNode) return;
  // Acting on the change from hidden to shown keeps the labels from being rebuilt in each frame of
  // a long press.
  if (held >= 0 && !_skillDescNode->isVisible()) {
    showSkill(held);
  } else if (held < 0 && _skillDescNode->isVisible()) {
    _skillDescNode->setVisible(false);
  }
}

void HeroSkillInfoLayer::showSkill(int button) {
  const HeroPrototype* hero = heroRow(_cardUid > 0 ? User::Self()->getCardByUID(_cardUid).cardId : _prototypeId);
  const int skillId = hero ? skillOf(*hero, button) : 0;
  if (skillId > 0) {
    const SkillPrototype* skill = DBTableBase<SkillPrototype, int>::findByID(skillId);
    std::string name;
    // A skill without a row or a name shows its number instead: id 1203 appears as "1203".
    if (!skill || !skill->getName(name)) name = std::to_string(skillId);
    setLabelText(_skillNameLabel, name);
    setLabelText(_skillDescLabel, skill ? skill->getDescription() : std::string());
  }
  _skillDescNode->setVisible(true);
}

bool HeroSkillInfoLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
