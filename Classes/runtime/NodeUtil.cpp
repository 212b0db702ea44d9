/*
 * Counts the parent links up to the root; a null node gives 0.
 */
#include "runtime/NodeUtil.h"

int getNodeDepth(const engine::Node* node) {
  int depth = 0;
  for (const engine::Node* p = node ? node->parent() : nullptr; p; p = p->parent()) ++depth;
  return depth;
}
