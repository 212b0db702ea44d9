#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

// One thing a player would not see as laid out: the node's path ("MainMenuUI/Node[2]/TextLabel[0]") and what.
struct FitFinding {
  std::string nodePath;
  std::string text;
};

// Checks a built screen against the 640 x 960 design screen: a visible node that draws something and lies
// wholly outside it, and a label whose text (measured by Cairo with the packaged font) is wider than the width
// it is given or needs more lines than its fixed height holds, so truncated texts show before a player sees
// them. A text that is a localisation key ("@string\\key") is measured as the text localise gives it, and not
// at all when that is empty. Hidden subtrees are passed over. The tree is not changed.
class LayoutFit {
 public:
  // The text a localisation key ("msg_2" of "@string\\msg_2") shows, or empty when it is not known.
  using Localise = std::function<std::string(const std::string& key)>;
  static std::vector<FitFinding> check(Node* root, const Localise& localise = {});
};

}  // namespace engine
