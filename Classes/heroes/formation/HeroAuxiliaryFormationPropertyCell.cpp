/*
 * Fills one attribute row of an auxiliary site from two independent calls. setInformation picks
 * the attribute's icon and name and passes the opening level to the embedded site cell, while
 * setCardInfo shows the hero's numbers or hides them. Both work on nodes bound while the layout
 * loads, and the icon list is gathered in onLayoutLoaded, so no icon can be chosen before that.
 */
#include "heroes/formation/HeroAuxiliaryFormationPropertyCell.h"

#include <array>
#include <cmath>
#include <utility>

#include "data/L10NPrototype.h"

namespace {

// The attribute keys in icon-tag order.
constexpr std::array<const char*, 7> kProperties = {"fa_AD", "fa_AP", "fa_AR", "fa_HP", "fa_MR", "at_IAR", "at_IMR"};

}  // namespace

HeroAuxiliaryFormationPropertyCell* HeroAuxiliaryFormationPropertyCell::create() {
  return engine::makeAutoreleased<HeroAuxiliaryFormationPropertyCell>();
}

HeroAuxiliaryFormationPropertyCell::HeroAuxiliaryFormationPropertyCell() {
  _members.add("_propertyIconNode", &_propertyIconNode);
  _members.add("_heroCell", &_heroCell);
  _members.add("_propertyNumber", &_propertyNumber);
  _members.add("_propertyName", &_propertyName);
  _members.add("_powerNumber", &_powerNumber);
}

// The position in kProperties is the icon's tag, so reordering the table changes which icon a key
// shows; "fa_HP" gives 3.
int HeroAuxiliaryFormationPropertyCell::iconTagOf(const std::string& property) {
  for (std::size_t i = 0; i < kProperties.size(); ++i)
    if (property == kProperties[i]) return static_cast<int>(i);
  return -1;
}

void HeroAuxiliaryFormationPropertyCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  _icons.clear();
  if (_propertyIconNode) _icons = _propertyIconNode->children();
}

void HeroAuxiliaryFormationPropertyCell::setInformation(const std::string& property, int openLevel) {
  if (!_icons.empty()) {
    const int tag = iconTagOf(property);
    // An unknown key gives tag -1, and the test on tag then hides the icons one by one.
    for (engine::Node* icon : _icons) icon->setVisible(tag >= 0 && icon->tag() == tag);
    if (tag >= 0 && _propertyName) setLabelText(_propertyName, localizedString("aux_" + property));
  }
  if (!_heroCell) return;
  _heroCell->setEnableButton(false);
  _heroCell->setState(openLevel);
  _heroCell->checkState();
}

void HeroAuxiliaryFormationPropertyCell::setCardInfo(const Card& card, bool empty, double par) {
  if (_heroCell) {
    // The empty flag goes in first because the site cell expects it before setCard.
    _heroCell->setIsNull(empty);
    _heroCell->setCard(card);
  }
  if (_powerNumber) _powerNumber->setVisible(!empty);
  if (_propertyNumber) _propertyNumber->setVisible(!empty);
  if (empty) return;
  if (_powerNumber) setLabelText(_powerNumber, std::to_string(card.fightValue));
  // The fraction is cut off, not rounded: a par of 0.15 with a fight value of 1239 is 185.85 and
  // shows 185.
  if (_propertyNumber)
    setLabelText(_propertyNumber, std::to_string(static_cast<long long>(std::trunc(par * card.fightValue))));
}

bool HeroAuxiliaryFormationPropertyCell::bindMember(engine::RefCounted* target, const std::string& name,
                                                    engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
