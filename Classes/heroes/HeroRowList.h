#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Sprite.h"
#include "runtime/DialogLayer.h"
#include "runtime/HeroRarity.h"

// What the hero-picking lists of the equipment dialogs share: the list over its holder, a row per hero made
// from a row layout and refilled when reused, and the row's hero face.
class HeroRowList {
 public:
  static constexpr int kRowTag = 1;

  // A vertical top-down list the size of the holder, added to it and loaded; null without a holder.
  static engine::CellList* attach(engine::Node* holder, engine::CellSource* source);
  // The hero's name, small icon, rarity and level; missing members are skipped.
  static void fillHero(engine::Node* name, engine::Sprite* icon, HeroRarity* rarity, engine::Node* level,
                       const Card& hero);
  // A button handler that runs a tap handler; empty for an empty one.
  static engine::ActionBinder::ButtonHandler buttonOf(engine::ActionBinder::TapHandler tap);

  // The size of a freshly made row, measured once per process.
  template <class Row>
  static engine::Size rowSize() {
    static const engine::Size size = [] {
      engine::Retained<Row> row(Row::make(nullptr, Card()));
      return row ? row->contentSize() : engine::Size{};
    }();
    return size;
  }

  // The cell of hero `index`: a reused cell keeps its row, refilled with (model, hero); the owner is marked dirty.
  template <class Row, class Model>
  static engine::ListCell* cellFor(engine::CellList* list, const std::vector<Card>& heroes, int index,
                                   const std::shared_ptr<Model>& model, DialogLayer* owner) {
    engine::ListCell* cell = list->dequeueCell();
    if (!cell) cell = engine::ListCell::create();
    if (index < 0 || static_cast<std::size_t>(index) >= heroes.size()) return cell;
    const Card& hero = heroes[static_cast<std::size_t>(index)];
    auto* row = dynamic_cast<Row*>(cell->childByTag(kRowTag));
    if (!row) {
      row = Row::make(model, hero);
      if (!row) return cell;
      cell->addChild(row, 0, kRowTag);
    }
    row->setData(model, hero);
    row->updateUI();
    owner->setDirty();
    return cell;
  }
};
