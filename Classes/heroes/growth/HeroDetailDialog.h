#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/ERarity.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/ui/Sprite.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/HeroRarity.h"

class Card;
class HeroPrototype;

// Every combat attribute of a hero: of an owned card (the server's values plus the auxiliary formation's
// bonuses) or of a hero prototype at level 1. It only shows; its buttons are the confirm dialog's.
class HeroDetailDialog : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroDetailed.ccbi";
  static constexpr const char* kClassName = "HeroDetailDialog";

  static HeroDetailDialog* create();
  HeroDetailDialog();
  // The layout read with this class's loader; null when it cannot be read. The caller fills, adds and shows it.
  static HeroDetailDialog* make();

  void setCard(const Card& card);
  void setCard(const HeroPrototype& hero);
  void setTitleName(const std::string& title);
  void setRarity(const ERarity::Enum& rarity);

  // Number forms of the labels.
  static std::string twoDecimals(double value);
  // Rounded to a whole number, then "%".
  static std::string wholePercent(double value);
  // At most two significant digits, then "%".
  static std::string twoDigitPercent(double value);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  void setText(engine::Node* label, const std::string& text);
  void addAuxiliaryBonuses(const Card& card);

  // Not retained: parts of the layout tree.
  engine::Sprite* _heroIcon = nullptr;
  engine::Node* _heroTitle = nullptr;
  engine::Node* _heroName = nullptr;
  engine::Node* _heroLv = nullptr;
  HeroRarity* _heroRarity = nullptr;
  engine::Node* _ba_hp = nullptr;
  engine::Node* _ba_ad = nullptr;
  engine::Node* _ba_ar = nullptr;
  engine::Node* _ba_mr = nullptr;
  engine::Node* _ba_as = nullptr;
  engine::Node* _ba_ms = nullptr;
  engine::Node* _at_ap = nullptr;
  engine::Node* _at_cc = nullptr;
  engine::Node* _at_cdr = nullptr;
  engine::Node* _at_ls = nullptr;
  engine::Node* _at_sv = nullptr;
  engine::Node* _at_iar = nullptr;
  engine::Node* _at_iar_p = nullptr;
  engine::Node* _at_imr = nullptr;
  engine::Node* _at_imr_p = nullptr;
  LayoutMembers _ownMembers;
};

class HeroDetailBuilderLoader : public NodeLoader<HeroDetailBuilderLoader, HeroDetailDialog, engine::LayerBuilder> {};
