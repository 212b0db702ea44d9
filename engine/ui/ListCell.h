#pragma once

#include "engine/scene/Node.h"

namespace engine {

// One cell of a cell list or grid: a node with the index it shows (-1 while recycled).
class ListCell : public Node {
 public:
  static ListCell* create();
  int index() const { return _index; }
  void setIndex(int index) { _index = index; }
  // Back to no index when recycled; the children stay for the game to reuse or empty.
  void reset() { _index = -1; }

 private:
  int _index = -1;
};

}  // namespace engine
