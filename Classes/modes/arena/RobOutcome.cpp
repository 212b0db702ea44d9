/*
 * Reduces a result dialog's texts to those of a single outcome. A dialog registers the six members
 * through addTo before its layout binds them, then calls keepOnly once the nodes are in place, and
 * hasTitle reads what is left.
 */
#include "modes/arena/RobOutcome.h"

#include <array>

namespace rob_outcome {

namespace {

// This order is shared with the arrays in keepOnly and hasTitle: index 1 is "fail" in each of
// them.
const char* const kResults[] = {"win", "fail", "loss"};

int indexOf(const std::string& result) {
  for (int i = 0; i < 3; ++i)
    if (result == kResults[i]) return i;
  return -1;
}

}  // namespace

void drop(engine::Node*& node) {
  if (node) node->removeFromParent(true);
  node = nullptr;
}

void Texts::addTo(LayoutMembers& members) {
  members.add("_winTitle", &winTitle);
  members.add("_failTitle", &failTitle);
  members.add("_lossTitle", &lossTitle);
  members.add("_winDesc", &winDesc);
  members.add("_failDesc", &failDesc);
  members.add("_lossDesc", &lossDesc);
}

bool Texts::keepOnly(const std::string& result) {
  int kept = indexOf(result);
  if (kept < 0) return false;
  // The arrays hold the members' addresses, so drop nulls the members themselves and hasTitle
  // turns false for them.
  std::array<engine::Node**, 3> titles = {&winTitle, &failTitle, &lossTitle};
  std::array<engine::Node**, 3> descs = {&winDesc, &failDesc, &lossDesc};
  for (int i = 0; i < 3; ++i) {
    if (i == kept) continue;
    drop(*titles[static_cast<std::size_t>(i)]);
    drop(*descs[static_cast<std::size_t>(i)]);
  }
  return true;
}

bool Texts::hasTitle(const std::string& result) const {
  const engine::Node* titles[] = {winTitle, failTitle, lossTitle};
  int i = indexOf(result);
  return i >= 0 && titles[i] != nullptr;
}

}  // namespace rob_outcome
