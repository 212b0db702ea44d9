#pragma once

#include <vector>

#include "social/LocalMessage.h"
#include "social/SocialTableSource.h"

// The conversations tab: the catalog's conversations (type 0), copied afresh each time the table counts them,
// so row i shows the i-th conversation. Touching one opens the private chat.
class MessageTableViewDelegate : public SocialTableSource {
 public:
  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  const std::vector<LocalMessage>& entries() const { return _entries; }

 protected:
  // Whether an entry of the type belongs to this tab.
  virtual bool takes(int type) const;
  void refill();

 private:
  std::vector<LocalMessage> _entries;
};
