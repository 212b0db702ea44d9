#pragma once

#include "social/MessageTableViewDelegate.h"

// The requests tab: the catalog's entries that are not conversations, row i the i-th of them. A touch on a
// row does nothing; its buttons agree or ignore.
class RequestTableViewDelegate : public MessageTableViewDelegate {
 public:
  void touched(engine::CellList*, engine::ListCell*) override {}

 protected:
  bool takes(int type) const override;
};
