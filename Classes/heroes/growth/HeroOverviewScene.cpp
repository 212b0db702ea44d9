/*
 * Shows one hero in full and leads on to the level-up, advance, skin and detail views. The
 * constructor registers the member names the layout may bind, and onLayoutLoaded then replaces the
 * bar picture with a working progress bar. setCard belongs after that: it fills the bound widgets
 * and keeps a copy of the card, which the skin and detail handlers pass on.
 */
#include "heroes/growth/HeroOverviewScene.h"

#include "base/LoadCCB.h"
#include "data/HeroExpPrototype.h"
#include "data/HeroPrototype.h"
#include "heroes/HeroValueLabels.h"
#include "heroes/growth/HeroDetailDialog.h"
#include "heroes/growth/HeroSkinScene.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

using hero_values::write;

// A layout that cannot be loaded gives a scene without children, not null.
engine::Scene* HeroOverviewScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout)) scene->addChild(root, 0, kLayerTag);
  return scene;
}

HeroOverviewScene* HeroOverviewScene::create() { return engine::makeAutoreleased<HeroOverviewScene>(); }

HeroOverviewScene::HeroOverviewScene() {
  _members.add("_cardImage", &_cardImage);
  _members.add("_cardTitle", &_cardTitle);
  _members.add("_cardName", &_cardName);
  // Index v joins three tables: the name here, the label in _values and the card field in kMembers
  // that setCard prints. They must keep the same order, or values appear under the wrong label.
  for (int v = 0; v < hero_values::kCount; ++v)
    _members.add(std::string("_") + hero_values::kNames[v] + "Label", &_values[v]);
  _members.add("_controlLabel", &_controlLabel);
  _members.add("_levelLabel", &_levelLabel);
  // Replaced by the experience bar once the layout has loaded.
  _members.add("_expBarImage", &_expBarImage, true);
  _members.add("_heroRarity", &_heroRarity);
  _members.add("_rarityBG", &_rarityBG);
  _members.add("_skillName", &_skillName);
  _members.add("_skillDec", &_skillDec);
  _members.add("_skillIconImage", &_skillIconImage);
}

void HeroOverviewScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The picture supplies the bar's place in the tree. Without it _expBar stays null, which setCard
  // tests for.
  if (!_expBarImage || !_expBarImage->parent()) return;
  engine::Texture* picture = _expBarImage->texture();
  _expBar =
      engine::ProgressFill::create(picture ? engine::Sprite::createWithTexture(picture) : engine::Sprite::create());
  if (!_expBar) return;
  _expBar->setType(engine::ProgressType::Bar);
  // The midpoint at x 0 and a change rate of 1 in x and 0 in y make the bar grow from the left
  // edge at full height.
  _expBar->setMidpoint(engine::Point(0, 1));
  _expBar->setBarChangeRate(engine::Point(1, 0));
  _expBar->setPosition(_expBarImage->position());
  _expBar->setAnchor(_expBarImage->anchor());
  _expBar->setPercentage(0);
  // Position, anchor, depth and parent are read before the picture is removed, since removal may
  // destroy it. The pointer is then cleared, so a second call returns at the first test.
  _expBarImage->parent()->addChild(_expBar.get(), _expBarImage->z());
  _expBarImage->removeFromParent(true);
  _expBarImage = nullptr;
}

void HeroOverviewScene::setCard(const Card& card) {
  // Stored first, because skinClicked and detailClicked hand on this copy later.
  _card = card;
  if (_cardImage) {
    // Only found art replaces the picture and makes it visible; otherwise the image stays as it
    // was.
    if (engine::Texture* art = card.getBigIconTexture()) {
      _cardImage->setTexture(art);
      _cardImage->setVisible(true);
    }
  }
  write(_cardTitle, card.getTitleName());
  write(_cardName, card.getName());
  for (int v = 0; v < hero_values::kCount; ++v) write(_values[v], std::to_string(card.*hero_values::kMembers[v]));
  // Without a prototype row the control label keeps its former text.
  if (const HeroPrototype* row = card.getPrototype()) write(_controlLabel, std::to_string(row->control));
  write(_levelLabel, std::to_string(card.level));
  // A level without its row gives -1: an empty bar.
  const int need = HeroExpPrototype::getLevelUpExp(static_cast<ERarity::Enum>(card.rarity), card.level);
  // 250 experience of a needed 1000 gives 25 percent. Both casts come before the division; in
  // integers it would give 0.
  if (_expBar) _expBar->setPercentage(static_cast<float>(card.exp) / static_cast<float>(need) * 100.0f);
  // Both frames are optional and show the same rarity.
  for (HeroRarity* r : {_heroRarity, _rarityBG})
    if (r) r->setRatity(static_cast<ERarity::Enum>(card.rarity));
  write(_skillName, card.getSkillName());
  write(_skillDec, card.getSkillDescription());
  if (_skillIconImage) {
    if (engine::Texture* icon = card.getSkillIconTexture()) {
      _skillIconImage->setTexture(icon);
      _skillIconImage->setVisible(true);
    }
  }
}

void HeroOverviewScene::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(3); }

void HeroOverviewScene::levelUpClicked(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kSceneHeroLevelUp, 0);
}

void HeroOverviewScene::advanceClicked(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kSceneHeroAdvance, 0);
}

void HeroOverviewScene::skinClicked(engine::Node*) {
  engine::Scene* pushed = GameManager::sharedGameManager()->pushSceneWithID(kSceneHeroSkin, 0);
  // The new scene's layer is expected as its first child and can receive the card only once the
  // push has created it. If the scene is empty or the child is of another class, no card is
  // passed.
  if (!pushed || pushed->children().empty()) return;
  if (auto* skins = dynamic_cast<HeroSkinScene*>(pushed->children().front())) skins->setCard(_card);
}

void HeroOverviewScene::detailClicked(engine::Node*) {
  HeroDetailDialog* dialog = HeroDetailDialog::make();
  if (!dialog) return;
  // The card is set before show(), so the dialog has its data when it opens.
  dialog->setCard(_card);
  addChild(dialog);
  dialog->show();
}

bool HeroOverviewScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Answers only for names addressed to this object. The cast matters because the class may have
  // several bases, and it selects the address to compare with the target.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler HeroOverviewScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler is returned for another target or an unknown name. The handlers capture this
  // without retaining it, so they must not be called after the layer is gone.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "levelUpClicked") return [this](engine::Node* sender) { levelUpClicked(sender); };
  if (name == "advanceClicked") return [this](engine::Node* sender) { advanceClicked(sender); };
  if (name == "detailClicked") return [this](engine::Node* sender) { detailClicked(sender); };
  if (name == "skinClicked") return [this](engine::Node* sender) { skinClicked(sender); };
  return {};
}

// The layer's actions are wired through bindTap, so no button handler is offered for any name.
engine::ActionBinder::ButtonHandler HeroOverviewScene::bindButton(engine::RefCounted*, const std::string&) {
  return {};
}
