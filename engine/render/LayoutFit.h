#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

enum class FitKind {
  OffScreen,  // a visible node that draws something lies wholly outside the screen
  TooWide,    // a text wider than its label's fixed width
  TooTall,    // a text needing more lines than its label's fixed height holds
  Overlap,    // a visible text drawn over another
  NoSize,     // a visible node that shows a picture or takes taps has no size: nothing shows, nothing is hit
};

// One thing a player would not see as laid out: the node's path ("MainMenuUI/Node[2]/TextLabel[0]") and what.
struct FitFinding {
  std::string nodePath;
  std::string text;
  FitKind kind = FitKind::OffScreen;
};

// A visible node drawn as a missing picture's box, and the name the box carries (empty: nothing names it).
struct MissingPicture {
  std::string nodePath;
  std::string name;
};

// Checks a built screen against the 640 x 960 design screen: a visible node that draws something and lies
// wholly outside it; a label whose text (measured by Cairo with the packaged font) is wider than the width it is
// given or needs more lines than its fixed height holds, so truncated texts show before a player sees them; two
// visible texts whose drawn lines cross (the same text twice, a shadow, is left alone); a visible node that
// shows a picture or takes taps with no size. A text that is a localisation key ("@string\\key") is measured as
// the text localise gives it, and not at all when that is empty. Hidden subtrees, and texts cut away by their
// scroll area's view or faded to nothing, are passed over. The tree is not changed.
class LayoutFit {
 public:
  // The text a localisation key ("msg_2" of "@string\\msg_2") shows, or empty when it is not known.
  using Localise = std::function<std::string(const std::string& key)>;
  static std::vector<FitFinding> check(Node* root, const Localise& localise = {});
  // The visible nodes whose pictures are missing (MissingPictures), in tree order: a report, since no art ships.
  static std::vector<MissingPicture> missingPictures(Node* root);
  // "off screen", "too wide", "too tall", "overlap", "no size".
  static const char* kindName(FitKind kind);
};

}  // namespace engine
