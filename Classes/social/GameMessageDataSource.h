#pragma once

#include <functional>

#include "social/NoticeDataSource.h"
#include "social/NoticeTableCell.h"

// The game-message tab: battle reports, whose rows hand the attacker's id to the observe callback.
class GameMessageDataSource : public NoticeDataSource {
 public:
  void setObserveCallback(NoticeTableCell::ObserveCallback callback) { _observe = std::move(callback); }
  engine::Size cellSize(engine::CellList*) override {
    static engine::Size kept;
    return measured(kept, &NoticeTableCell::makeForGame);
  }

 protected:
  NoticeTableCell* makeRow() override {
    NoticeTableCell* row = NoticeTableCell::makeForGame();
    if (row) row->setObserveCallback(_observe);
    return row;
  }

 private:
  NoticeTableCell::ObserveCallback _observe;
};
