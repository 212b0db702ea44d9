#pragma once

#include <string>
#include <vector>

#include "engine/render/LayoutFit.h"

namespace engine {
class Node;
}

namespace desktop {

// What the picture check finds on a drawn screen, for the file beside its picture: engine::LayoutFit's
// findings (nodes off the screen, cut texts, texts over each other, nodes with no size), then the missing
// pictures, which are listed but are no fault while no art ships.
class PictureReport {
 public:
  static PictureReport of(engine::Node* root);
  // The file's text, headed by the picture's name.
  std::string text(const std::string& pictureName) const;
  // "2 findings, 14 missing pictures".
  std::string summary() const;
  // Beside the picture: "005-scene2-Hub.png" -> "005-scene2-Hub.txt".
  static std::string pathFor(const std::string& picturePath);

  std::vector<engine::FitFinding> findings;
  std::vector<engine::MissingPicture> missing;
};

}  // namespace desktop
