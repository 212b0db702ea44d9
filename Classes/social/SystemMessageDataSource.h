/*
 * Supplies the notice list with mail rows, each given the check callback as it is made.
 */
#pragma once

#include <functional>

#include "social/NoticeDataSource.h"
#include "social/NoticeTableCell.h"

// The system-message tab: mails, whose rows hand their mail to the check callback.
class SystemMessageDataSource : public NoticeDataSource {
 public:
  // Set this before the list makes its rows; rows already made keep what they were given.
  void setCheckCallback(NoticeTableCell::CheckCallback callback) { _check = std::move(callback); }
  engine::Size cellSize(engine::CellList*) override {
    // Static, so all instances share one size.
    static engine::Size kept;
    return measured(kept, &NoticeTableCell::makeForSystem);
  }

 protected:
  NoticeTableCell* makeRow() override {
    NoticeTableCell* row = NoticeTableCell::makeForSystem();
    if (row) row->setCheckMsgCallback(_check);
    return row;
  }

 private:
  NoticeTableCell::CheckCallback _check;
};
