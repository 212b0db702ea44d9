/*
 * Runs the page of one hero type. onLayoutLoaded builds the two tables from the bound layout
 * nodes, and setCardCategory then fills them and picks a skin. That first display and later rarity
 * taps both go through setRarityRadioButton, which marks the button and redraws portrait, texts
 * and skills from _heroType, so that field has to be set beforehand. The selected skin is kept in
 * _skinSource, while _skin and _hero point to the table rows on show and may be null.
 */
#include "heroes/handbook/HeroHandbookDetailLayer.h"

#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "data/Card.h"
#include "data/CardCategoryPrototype.h"
#include "data/DBTableBase.h"
#include "data/HeroPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/L10NPrototype.h"
#include "data/SkinBag.h"
#include "engine/ui/Sprite.h"
#include "heroes/growth/HeroDetailDialog.h"
#include "heroes/handbook/HeroSkillInfoLayer.h"
#include "runtime/GameManager.h"

namespace {

constexpr int kTransition = 3;
constexpr int kRankBase = 10;  // the hero of rarity r is type × 100 + 10 + r
constexpr int kMarkChild = 1;  // the child of a rarity button's parent that marks the chosen one
constexpr std::uint8_t kDim = 100;
constexpr std::uint8_t kFull = 255;
constexpr float kSkillWidth = 570.0f;
constexpr float kSkillMargin = 40.0f;
constexpr const char* kMissingName = "DEFAULT LOCALIZED STRING";
// Both name arrays share the index order of _rarityButtons, 0 green to 3 gold; reordering one
// alone would tie a button to the wrong rarity.
const char* const kRarityNames[HeroHandbookDetailLayer::kRarities] = {"_greenRarityButton", "_blueRarityButton",
                                                                      "_purpleRarityButton", "_goldRarityButton"};
const char* const kRaritySelectors[HeroHandbookDetailLayer::kRarities] = {"onClickGreenButton", "onClickBlueButton",
                                                                          "onClickPurpleButton", "onClickGoldButton"};

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// A list loaded empty keeps its empty offset; once filled it starts again at its first row.
void reloadFromTop(engine::CellList* table) {
  if (!table) return;
  table->reloadData();
  tableScrollToTop(table, false);
}

void enable(engine::TapItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

// The chosen button is disabled so it cannot be pressed again, and its mark goes to opacity 255; a
// button not chosen is enabled with its mark at 100.
void markButton(engine::PushButton* button, bool chosen) {
  if (!button) return;
  button->setEnabled(!chosen);
  engine::Node* parent = button->parent();
  if (parent && parent->children().size() > kMarkChild)
    parent->children()[kMarkChild]->setOpacity(chosen ? kFull : kDim);
}

}  // namespace

HeroHandbookDetailLayer* HeroHandbookDetailLayer::create() {
  return engine::makeAutoreleased<HeroHandbookDetailLayer>();
}

HeroHandbookDetailLayer::HeroHandbookDetailLayer() {
  _skinSource.setOwner(this);
  _gotListSource.setOwner(this);
  _members.add("_heroImage", &_heroImage);
  _members.add("_bgRarity", &_bgRarity);
  for (int i = 0; i < kRarities; ++i) _members.add(kRarityNames[i], &_rarityButtons[i]);
  _members.add("_buttonShowGotList", &_buttonShowGotList);
  _members.add("_buttonShowSkill", &_buttonShowSkill);
  _members.add("_skillScrollViewNode", &_skillScrollViewNode);
  _members.add("_heroSkinTableViewNode", &_heroSkinTableViewNode);
  _members.add("_heroGotListTableViewNode", &_heroGotListTableViewNode);
  _members.add("_heroName", &_heroName);
  _members.add("_heroTitleName", &_heroTitleName);
  _members.add("_attribute", &_attribute);
  _members.add("_attributeName", &_attributeName);
  _members.add("_attributeValue", &_attributeValue);
  _members.add("_professionTagLabel", &_professionTagLabel);
}

// The scene is returned even when the layout fails to load; it is then empty, so callers must look
// for the page before using it.
engine::Scene* HeroHandbookDetailLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "HeroesHandbookDetail", HeroHandbookDetailLayerLoader::loader()))
    scene->addChild(root);
  return scene;
}

// Puts a list beside the holder, in the same parent and with its position and size, so the holder
// is just a placeholder. Without a holder or parent the result is empty, which reloadFromTop and
// showNode accept.
engine::Retained<engine::CellList> HeroHandbookDetailLayer::makeTable(engine::Node* holder, engine::CellSource* source,
                                                                      engine::CellListener* listener) {
  if (!holder || !holder->parent()) return {};
  engine::Retained<engine::CellList> table(engine::CellList::create(source, holder->contentSize()));
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setPosition(holder->position());
  table->setListener(listener);
  holder->parent()->addChild(table.get());
  table->reloadData();
  return table;
}

void HeroHandbookDetailLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The where-to-get list shows first.
  enable(_buttonShowGotList, false);
  showNode(_skillScrollViewNode, false);
  _skinTable = makeTable(_heroSkinTableViewNode, &_skinSource, &_skinSource);
  // No handbook row is set yet, so this list loads empty; setCardCategory reloads it.
  _gotListTable = makeTable(_heroGotListTableViewNode, &_gotListSource, &_gotListSource);
}

// Both sources are updated before the reloads at the end, because the lists read their rows from
// them. _heroType comes first since the avatar and skill steps compute hero ids from it.
void HeroHandbookDetailLayer::setCardCategory(int id) {
  _heroType = id;
  _gotListSource.setCardCategoryPrototype(DBTableBase<CardCategoryPrototype, int>::findByID(id));
  _skinSource.setSkinList(_heroType);
  const int worn = SkinBag::Self()->curEquipID(_heroType);
  _skinSource.setEquipedSkinId(worn);
  _skinSource.setSelectedSkinId(worn);
  // 0 means no skin is worn, and the first of the list is used instead.
  if (worn != 0) {
    setRarityRadioButton(worn, 0);
  } else {
    // A type without skins shows none: nothing reads a first skin that is not there.
    const int first = _skinSource.getSkinListValue(0);
    _skinSource.setSelectedSkinId(first);
    setRarityRadioButton(first, 0);
  }
  reloadFromTop(_skinTable.get());
  reloadFromTop(_gotListTable.get());
}

// An index outside 0 to 3 changes nothing. The index is zero-based while rarity starts at 1, so
// index 2 becomes rarity 3 in the calls below.
void HeroHandbookDetailLayer::setRarityRadioButton(int skinId, int index) {
  if (index < 0 || index >= kRarities) return;
  for (engine::PushButton* button : _rarityButtons) markButton(button, false);
  markButton(_rarityButtons[index], true);
  setRarityAvatar(skinId, index + 1);
  setSkillInfo(_heroType, index + 1);
}

void HeroHandbookDetailLayer::setRarityAvatar(int skinId, int rarity) {
  _skin = DBTableBase<HeroSkinPrototype, int>::findByID(skinId);
  // For type 12 at rarity 1 the id is 12 × 100 + 1 + 10 = 1211.
  _hero = DBTableBase<HeroPrototype, int>::findByID(_heroType * 100 + rarity + kRankBase);
  engine::Texture* portrait = _skin ? _skin->getAvatarTexture(static_cast<ERarity::Enum>(rarity)) : nullptr;
  // Without a skin row or texture the previous portrait stays.
  if (portrait && _heroImage) _heroImage->setNormalImage(engine::Sprite::createWithTexture(portrait));
  setRarity(rarity);
  setLabelText(_heroName, getName());
  setLabelText(_heroTitleName, localizedString("skinname" + std::to_string(skinId)));
  const auto bonuses = _skin ? _skin->getAttributes() : std::vector<std::pair<std::string, std::string>>();
  // The bonus block is hidden when there is none; otherwise the first bonus alone is shown.
  showNode(_attribute, !bonuses.empty());
  if (!bonuses.empty()) {
    setLabelText(_attributeName, bonuses.front().first);
    setLabelText(_attributeValue, bonuses.front().second);
  }
  if (_hero) setLabelText(_professionTagLabel, _hero->getProfessionString());
}

void HeroHandbookDetailLayer::setRarity(int rarity) {
  if (_bgRarity) _bgRarity->setRatity(static_cast<ERarity::Enum>(rarity));
}

// Reads the skin that setRarityAvatar looked up, so that lookup must come first; without a skin
// row a fixed text is returned.
std::string HeroHandbookDetailLayer::getName() const {
  return _skin ? localizedString("cardname" + std::to_string(_skin->getId())) : kMissingName;
}

void HeroHandbookDetailLayer::setSkillInfo(int heroType, int rarity) {
  if (!_skillScrollViewNode) return;
  HeroSkillInfoLayer* skills = HeroSkillInfoLayer::make();
  if (!skills) return;
  Card none = Card::NullCard();
  skills->setCardID(heroType * 100 + rarity + kRankBase, none, false);
  // A measured height of 500 gives 540 with the margin. The holder, the layer's y position and the
  // scroll content share this figure, so they have to change together.
  const float height = static_cast<float>(skills->getSizeYCount()) + kSkillMargin;
  engine::Node* holder = engine::Node::create();
  holder->addChild(skills);
  skills->setPosition({0, height});
  holder->setContentSize({kSkillWidth, height});
  engine::Node* container = _skillScrollViewNode->container();
  if (!container) return;
  // The previous skills are removed first, otherwise they would pile up with each rarity change.
  container->removeAllChildren();
  container->addChild(holder);
  _skillScrollViewNode->setContentSize({kSkillWidth, height});
  _skillScrollViewNode->setOffset(_skillScrollViewNode->minOffset(), false);
}

// The button of the panel on show is disabled and the other enabled, so a tap switches panels.
// setSkillInfo refreshes the skill panel even while it is hidden.
void HeroHandbookDetailLayer::showSkills(bool skills) {
  enable(_buttonShowSkill, !skills);
  enable(_buttonShowGotList, skills);
  showNode(_skillScrollViewNode, skills);
  showNode(_gotListTable.get(), !skills);
}

void HeroHandbookDetailLayer::onClickShowGotList(engine::Node*) { showSkills(false); }

void HeroHandbookDetailLayer::onClickShowSkill(engine::Node*) { showSkills(true); }

// The skin stays as selected in _skinSource and just the rarity changes; the index is kept for
// onClickEnterDetail, which opens its dialog at index + 1.
void HeroHandbookDetailLayer::onClickRarity(int index) {
  setRarityRadioButton(_skinSource.getSelectedSkinId(), index);
  _rarityIndex = index;
}

void HeroHandbookDetailLayer::onClickEnterDetail(engine::Node*) {
  HeroDetailDialog* dialog = HeroDetailDialog::make();
  if (!dialog) return;
  addChild(dialog);
  if (_hero) dialog->setCard(*_hero);
  dialog->setRarity(static_cast<ERarity::Enum>(_rarityIndex + 1));
  dialog->setTitleName(localizedString("skinname" + std::to_string(_skinSource.getSelectedSkinId())));
  dialog->show();
}

void HeroHandbookDetailLayer::homeClicked(engine::Node*) {
  GameManager::sharedGameManager()->replaceRootSceneWithID(kSceneMainMenu, kTransition);
}

void HeroHandbookDetailLayer::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(kTransition); }

// The names have to match those used in the layout; an unknown name or another target gets an
// empty handler.
engine::ActionBinder::TapHandler HeroHandbookDetailLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "homeClicked") return [this](engine::Node* sender) { homeClicked(sender); };
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "onClickShowGotList") return [this](engine::Node* sender) { onClickShowGotList(sender); };
  if (name == "onClickShowSkill") return [this](engine::Node* sender) { onClickShowSkill(sender); };
  if (name == "onClickEnterDetail") return [this](engine::Node* sender) { onClickEnterDetail(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler HeroHandbookDetailLayer::bindButton(engine::RefCounted* target,
                                                                        const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  // The index is captured by value, so each handler keeps its own: onClickGoldButton is entry 3
  // and calls onClickRarity(3), which shows rarity 4.
  for (int i = 0; i < kRarities; ++i)
    if (name == kRaritySelectors[i]) return [this, i](engine::Node*, int) { onClickRarity(i); };
  return {};
}

bool HeroHandbookDetailLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
