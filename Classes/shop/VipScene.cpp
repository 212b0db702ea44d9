/*
 * Shows the player's VIP standing above a list with one row per level. The constructor registers
 * the layout names, init copies the rows, bindMember fills the node pointers, and onLayoutLoaded
 * then builds the list and fills the labels. The list calls back into this object for count, sizes
 * and cells, all answered from the copied rows, while updateUI reads the player's progress afresh
 * each time.
 */
#include "shop/VipScene.h"

#include "base/LoadCCB.h"
#include "engine/ui/ListCell.h"
#include "runtime/GameManager.h"
#include "shop/ShopLayout.h"
#include "shop/VipItem.h"
#include "shop/VipProgress.h"

engine::Scene* VipScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "VipScene", VipSceneBuilderLoader::loader())) scene->addChild(root);
  return scene;
}

VipScene* VipScene::create() { return engine::makeAutoreleased<VipScene>(); }

VipScene::VipScene() {
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_gemNum", &_gemNum);
  _members.add("_curVipLevel", &_curVipLevel);
  _members.add("_nextVipLevel", &_nextVipLevel);
  _members.add("_maxVipHint", &_maxVipHint);
}

bool VipScene::init() {
  if (!InputLayer::init()) return false;
  // Copied once here, before the layout is loaded, so the list finds its rows as soon as it
  // exists.
  _rows = VipProgress::levelRows();
  return true;
}

void VipScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (requireNode<engine::Node>(_tableViewHolder) && _tableViewHolder->parent()) {
    engine::Size size = _tableViewHolder->contentSize();
    _table = engine::CellList::create(this, size);
    _table->setDirection(engine::ScrollDirection::Vertical);
    _table->setAnchor(engine::Point::Zero);
    engine::Point at = _tableViewHolder->position();
    // The holder's position is taken as its bottom middle, while the list is placed by its bottom
    // left corner: a holder 600 wide at x 320 puts the list at x 20.
    _table->setPosition(engine::Point(at.x - size.width * 0.5f, at.y));
    _table->setFillOrder(engine::FillOrder::TopDown);
    // The list becomes a sibling of the holder, so its position is in the same coordinates as the
    // holder's.
    _tableViewHolder->parent()->addChild(_table.get());
  }
  updateUI();
}

void VipScene::updateUI() {
  VipProgress progress = VipProgress::ofPlayer();
  if (_curVipLevel) setLabelText(_curVipLevel, std::to_string(progress.level));
  // At the highest level the hint takes the place of the two labels' parents. Below it, the labels
  // themselves are also hidden when the next level has no row, since there is then no number to
  // put in them.
  shop_layout::show(_maxVipHint, progress.atMax);
  shop_layout::showParent(_gemNum, !progress.atMax);
  shop_layout::showParent(_nextVipLevel, !progress.atMax);
  shop_layout::show(_nextVipLevel, progress.hasNext);
  shop_layout::show(_gemNum, progress.hasNext);
  if (progress.hasNext) {
    if (_nextVipLevel) setLabelText(_nextVipLevel, std::to_string(progress.nextLevel));
    if (_gemNum) setLabelText(_gemNum, std::to_string(progress.gemsToNext));
  }
  if (_table) _table->reloadData();
}

void VipScene::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(kTransitionFadeBack); }

void VipScene::onClickRecharge(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kScenePay, kTransitionFadeBack);
}

int VipScene::cellCount(engine::CellList*) { return static_cast<int>(_rows.size()); }

engine::Size VipScene::cellSizeAt(engine::CellList*, int index) {
  if (index < 0 || index >= static_cast<int>(_rows.size())) return engine::Size::Zero;
  // Heights differ from row to row with the number of lines, so each index is measured on its own.
  return VipItem::CellSize(_rows[static_cast<std::size_t>(index)]);
}

engine::ListCell* VipScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0 || index >= static_cast<int>(_rows.size())) return cell;
  const VipPrototype& row = _rows[static_cast<std::size_t>(index)];
  VipItem* item = shop_layout::itemInCell<VipItem>(cell, [] { return VipItem::make(); });
  if (!item) return cell;
  item->updateUI(row);
  engine::Size size = VipItem::CellSize(row);
  // The row's top middle at the cell's: its anchor counts, though a layer's ignores it by default.
  item->setIgnoresAnchorForPosition(false);
  // A row of five lines is 580 by 275, so the item goes to (290, 275).
  item->setPosition(engine::Point(size.width * 0.5f, size.height));
  return cell;
}

engine::ActionBinder::TapHandler VipScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are answered only for this object as target; an empty handler means there is no match.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "onClickRecharge") return [this](engine::Node* sender) { onClickRecharge(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler VipScene::bindButton(engine::RefCounted* target, const std::string& name) {
  return shop_layout::buttonOf(bindTap(target, name));
}

bool VipScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
