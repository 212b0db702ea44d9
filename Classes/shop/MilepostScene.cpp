/*
 * Shows the mileposts as a vertical list that takes its place and row count from a placeholder
 * node in the layout. Once the layout is loaded, the list asks this scene for count, size and
 * cells, and each cell wraps one reusable milestone row.
 */
#include "shop/MilepostScene.h"

#include <algorithm>

#include "base/LoadCCB.h"
#include "engine/ui/ListCell.h"
#include "runtime/GameManager.h"
#include "shop/MilepostCell.h"

engine::Scene* MilepostScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "MilepostScene", MilepostSceneLoader::loader())) scene->addChild(root);
  return scene;
}

MilepostScene* MilepostScene::create() { return engine::makeAutoreleased<MilepostScene>(); }

MilepostScene::MilepostScene() { _members.add("_tableviewNode", &_tableviewNode); }

void MilepostScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (!requireNode<engine::Node>(_tableviewNode) || !_tableviewNode->parent()) return;
  _table = engine::CellList::create(this, _tableviewNode->contentSize());
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setPosition(_tableviewNode->position());
  // The listener and the fill order are set before reloadData(), which needs them to build the
  // rows.
  _table->setListener(this);
  _table->setFillOrder(engine::FillOrder::TopDown);
  _tableviewNode->parent()->addChild(_table.get());
  _table->reloadData();
}

void MilepostScene::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(kTransitionFadeBack); }

// The row count is the placeholder's tag, so it is set in the layout; a negative tag or no
// placeholder gives an empty list.
int MilepostScene::cellCount(engine::CellList*) { return _tableviewNode ? std::max(0, _tableviewNode->tag()) : 0; }

engine::Size MilepostScene::cellSize(engine::CellList*) { return engine::Size(kCellWidth, kCellHeight); }

engine::ListCell* MilepostScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  MilepostCell* row = nullptr;
  if (cell) {
    // A recycled cell normally still holds its row, which is searched for and used again.
    for (engine::Node* child : cell->children())
      if ((row = dynamic_cast<MilepostCell*>(child))) break;
  } else {
    cell = engine::ListCell::create();
  }
  // Covers new cells and recycled ones without a row. If the layout fails to load, the cell is
  // returned empty.
  if (!row && (row = MilepostCell::createLayer())) cell->addChild(row);
  // Done on every call, since a recycled row still shows its former milestone.
  if (row) row->setTagVisible(index);
  return cell;
}

engine::ActionBinder::TapHandler MilepostScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "closeClicked") return {};
  return [this](engine::Node* sender) { closeClicked(sender); };
}

bool MilepostScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
