/*
 * Fills a dialog's labels with a hero's combat attributes, either from an owned card or from a
 * prototype row. make() reads the layout, and bindMember puts the nodes it meets into the fields
 * registered by the constructor, so setCard has labels to write only after loading. For an owned
 * card the plain values are written first and some labels are then overwritten with the auxiliary
 * formation's bonus included. A label that the layout did not bind stays null and is skipped by
 * setText.
 */
#include "heroes/growth/HeroDetailDialog.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "base/LoadCCB.h"
#include "data/Card.h"
#include "data/DBTableBase.h"
#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/HeroPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"

namespace {

// The label each auxiliary site adds to, with the value of the shown hero it adds to.
struct AuxiliaryLabel {
  // Compared with a helper's fightPos; the table in addAuxiliaryBonuses covers sites 21 to 27.
  int site;
  // Pointers to members rather than addresses, so one static table serves any dialog and any card.
  engine::Node* HeroDetailDialog::*label;
  int Card::*value;
};

}  // namespace

HeroDetailDialog* HeroDetailDialog::create() { return engine::makeAutoreleased<HeroDetailDialog>(); }

// Registers each field under its layout name. The names must match those in the layout exactly,
// because bindMember looks them up as text; a field whose name is not met stays null.
HeroDetailDialog::HeroDetailDialog() {
  _ownMembers.add("_heroIcon", &_heroIcon);
  _ownMembers.add("_heroTitle", &_heroTitle);
  _ownMembers.add("_heroName", &_heroName);
  _ownMembers.add("_heroLv", &_heroLv);
  _ownMembers.add("_heroRarity", &_heroRarity);
  _ownMembers.add("_ba_hp", &_ba_hp);
  _ownMembers.add("_ba_ad", &_ba_ad);
  _ownMembers.add("_ba_ar", &_ba_ar);
  _ownMembers.add("_ba_mr", &_ba_mr);
  _ownMembers.add("_ba_as", &_ba_as);
  _ownMembers.add("_ba_ms", &_ba_ms);
  _ownMembers.add("_at_ap", &_at_ap);
  _ownMembers.add("_at_cc", &_at_cc);
  _ownMembers.add("_at_cdr", &_at_cdr);
  _ownMembers.add("_at_ls", &_at_ls);
  _ownMembers.add("_at_sv", &_at_sv);
  _ownMembers.add("_at_iar", &_at_iar);
  _ownMembers.add("_at_iar_p", &_at_iar_p);
  _ownMembers.add("_at_imr", &_at_imr);
  _ownMembers.add("_at_imr_p", &_at_imr_p);
}

// The cast also gives null when the layout's root is of another class.
HeroDetailDialog* HeroDetailDialog::make() {
  return dynamic_cast<HeroDetailDialog*>(loadCCB(kLayout, kClassName, HeroDetailBuilderLoader::loader()));
}

std::string HeroDetailDialog::twoDecimals(double value) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << value;
  return out.str();
}

// The fixed format rounds, so 12.6 becomes "13%". Callers that want the fraction dropped truncate
// before calling.
std::string HeroDetailDialog::wholePercent(double value) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(0) << value << "%";
  return out.str();
}

// Without std::fixed the precision counts significant digits instead of decimals: 5.678 becomes
// "5.7%" and 12.34 becomes "12%".
std::string HeroDetailDialog::twoDigitPercent(double value) {
  std::ostringstream out;
  out << std::setprecision(2) << value << "%";
  return out.str();
}

void HeroDetailDialog::setText(engine::Node* label, const std::string& text) {
  if (label) setLabelText(label, text);
}

void HeroDetailDialog::setTitleName(const std::string& title) { setText(_heroTitle, title); }

void HeroDetailDialog::setRarity(const ERarity::Enum& rarity) {
  if (_heroRarity) _heroRarity->setRatity(rarity);
}

void HeroDetailDialog::setCard(const Card& card) {
  if (_heroIcon) {
    // A card without an icon texture leaves the sprite's present picture in place.
    if (engine::Texture* icon = card.getSmallIconTexture()) _heroIcon->setTexture(icon);
  }
  setTitleName(card.getTitleName());
  setText(_heroName, card.getName());
  setText(_heroLv, std::to_string(card.level));
  setRarity(static_cast<ERarity::Enum>(card.rarity));
  setText(_ba_hp, std::to_string(card.hp));
  setText(_ba_ad, std::to_string(card.ad));
  setText(_ba_ar, std::to_string(card.ar));
  setText(_ba_as, twoDecimals(card.as));
  setText(_at_iar, std::to_string(card.iar));
  // The share is a fraction: 0.257 is scaled to 25.7 and cut to 25, where rounding alone would
  // show 26%.
  setText(_at_iar_p, wholePercent(std::trunc(card.iarP * 100)));
  setText(_ba_ms, std::to_string(card.ms));
  setText(_at_ap, std::to_string(card.ap));
  setText(_ba_mr, std::to_string(card.mr));
  setText(_at_imr, std::to_string(card.imr));
  setText(_at_imr_p, wholePercent(std::trunc(card.imrP * 100)));
  // These four are already percentages, so they are not multiplied by 100, and wholePercent rounds
  // them.
  setText(_at_cc, wholePercent(card.calcCCPercentage()));
  setText(_at_cdr, wholePercent(card.calcCDRPercentage()));
  setText(_at_ls, wholePercent(card.calcLSPercentage()));
  setText(_at_sv, wholePercent(card.calcSVPercentage()));
  // Has to run last, since it replaces texts written above with the sums.
  addAuxiliaryBonuses(card);
}

// Rewrites a label as the card's own value plus the helper's bonus. It starts from the card and
// not from the label's text, so filling the dialog again does not pile bonuses up.
void HeroDetailDialog::addAuxiliaryBonuses(const Card& card) {
  static const AuxiliaryLabel kLabels[] = {
      {21, &HeroDetailDialog::_ba_hp, &Card::hp},   {22, &HeroDetailDialog::_ba_ad, &Card::ad},
      {23, &HeroDetailDialog::_at_ap, &Card::ap},   {24, &HeroDetailDialog::_ba_ar, &Card::ar},
      {25, &HeroDetailDialog::_ba_mr, &Card::mr},   {26, &HeroDetailDialog::_at_iar, &Card::iar},
      {27, &HeroDetailDialog::_at_imr, &Card::imr},
  };
  for (const Card& helper : User::Self()->getCardsInAuxSite()) {
    const auto* row = DBTableBase<HeroAuxiliaryFormationPrototype, int>::findByID(helper.fightPos);
    if (!row) continue;  // a site without its row adds nothing
    // The bonus is cut to a whole number before adding: a fightValue of 130 with par 0.25 gives
    // 32.5, so 32, and a card with 500 hp shows 532.
    const int bonus = static_cast<int>(std::trunc(helper.fightValue * row->par));
    for (const AuxiliaryLabel& l : kLabels) {
      // A site outside the table matches no entry and changes no label.
      if (l.site == helper.fightPos) setText(this->*l.label, std::to_string(card.*l.value + bonus));
    }
  }
}

// Leaves the title and the rarity untouched; a caller that wants them shown sets them with
// setTitleName and setRarity.
void HeroDetailDialog::setCard(const HeroPrototype& hero) {
  if (_heroIcon) {
    if (engine::Texture* icon = hero.getIconTexture()) _heroIcon->setTexture(icon);
  }
  setText(_heroName, hero.getLocalizedName());
  setText(_heroLv, "1");
  setText(_ba_hp, std::to_string(hero.ba_HP));
  setText(_ba_ad, std::to_string(hero.ba_AD));
  setText(_ba_ar, std::to_string(hero.ba_AR));
  setText(_ba_as, twoDecimals(hero.ba_AS));
  setText(_at_iar, std::to_string(hero.at_IAR));
  setText(_at_iar_p, twoDigitPercent(std::trunc(hero.at_IAR_P * 100)));
  setText(_ba_ms, std::to_string(hero.ba_MS));
  setText(_at_ap, std::to_string(hero.at_AP));
  setText(_ba_mr, std::to_string(hero.ba_MR));
  setText(_at_imr, std::to_string(hero.at_IMR));
  // A fraction, read with its decimals like the armour penetration share.
  setText(_at_imr_p, twoDigitPercent(std::trunc(hero.at_IMR_P * 100)));
  const WorldParPrototype& par = WorldParPrototype::shared();
  const auto rarity = static_cast<ERarity::Enum>(hero.rarity);
  // The prototype's raw attribute is converted to a percentage for the hero's rarity, so no
  // scaling by 100 follows.
  setText(_at_cc, twoDigitPercent(par.calcAttrPercentage(rarity, "cc", hero.at_CC)));
  setText(_at_cdr, twoDigitPercent(par.calcAttrPercentage(rarity, "cdr", hero.at_CDR)));
  setText(_at_ls, twoDigitPercent(par.calcAttrPercentage(rarity, "ls", hero.at_LS)));
  setText(_at_sv, twoDigitPercent(par.calcAttrPercentage(rarity, "sv", hero.at_SV)));
}

// Tries this class's names first and hands the rest to ConfirmDialog, so the base dialog's own
// parts still get bound.
bool HeroDetailDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target != static_cast<engine::RefCounted*>(this)) return false;
  return _ownMembers.bind(name, node) || ConfirmDialog::bindMember(target, name, node);
}
