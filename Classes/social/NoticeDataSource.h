#pragma once

#include <memory>
#include <vector>

#include "data/NoticeItem.h"
#include "engine/base/Geometry.h"
#include "engine/ui/CellSource.h"

class NoticeModel;
class NoticeTableCell;

// The rows of one mailbox tab: a row per notice, each in a table cell made once and then reused; the row's
// callback is set when it is made. Its row size is measured from one loaded row, once per process.
class NoticeDataSource : public engine::CellSource {
 public:
  static constexpr int kRowTag = 1;

  void setItems(std::vector<NoticeItem> items) { _items = std::move(items); }
  const std::vector<NoticeItem>& items() const { return _items; }
  void setModel(std::shared_ptr<NoticeModel> model) { _model = std::move(model); }

  int cellCount(engine::CellList*) override { return static_cast<int>(_items.size()); }
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 protected:
  // A new row with the source's callback; null when its layout cannot be read.
  virtual NoticeTableCell* makeRow() = 0;
  // The size of a loaded row, measured once per layout.
  static engine::Size measured(engine::Size& kept, NoticeTableCell* (*make)());

 private:
  std::vector<NoticeItem> _items;
  std::shared_ptr<NoticeModel> _model;
};
