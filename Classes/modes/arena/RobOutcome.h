#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "engine/scene/Node.h"

// The three outcomes of a plunder as its result dialogs name them: "win" (a piece), "fail" (won, no piece) and
// "loss".
namespace rob_outcome {

// Removes a node from its parent and clears the member that held it.
void drop(engine::Node*& node);

// The title and description of each outcome, bound from a result dialog's layout.
struct Texts {
  engine::Node* winTitle = nullptr;  // not retained: parts of the layout tree
  engine::Node* failTitle = nullptr;
  engine::Node* lossTitle = nullptr;
  engine::Node* winDesc = nullptr;
  engine::Node* failDesc = nullptr;
  engine::Node* lossDesc = nullptr;

  void addTo(LayoutMembers& members);
  // Removes the texts of the two other outcomes; any other result removes nothing. True for one of the three.
  bool keepOnly(const std::string& result);
  bool hasTitle(const std::string& result) const;
};

}  // namespace rob_outcome
