#pragma once

#include <string>

namespace engine {

class Node;
class SpriteFrame;
class Texture;

// Whether a node that shows a picture has none to show, and the name its place carries: the picture it asked
// for (a frame or texture without pixels that show anything, or a name no sheet or file holds), else the
// layout's name for the node (its member, else its first selector). The drawing and the picture check both
// ask here, so they agree.
class MissingPictures {
 public:
  struct Missing {
    bool missing = false;
    std::string name;  // may be empty: nothing names it
  };

  // For the node's own picture, not its children's: a sprite or nine-patch whose image shows no pixels, or
  // that has a size and no image; a button whose background shows none; an image item whose shown image
  // draws nothing of its own (none, or one without a size); a progress fill whose sprite is missing.
  static Missing of(const Node* node);
  // The layout's member name for the node, else its first selector; empty when the layout named nothing.
  static std::string layoutName(const Node* node);
  // For a node showing no image: the picture it was asked for that is not there (a sprite's or nine-patch's
  // `missingImage()`), else its layout name.
  static std::string emptyName(const Node* node);
  static bool showsPixels(const Texture* texture, const SpriteFrame* frame);
  // The frame's name, else the texture file's name; empty for neither.
  static std::string imageName(const Texture* texture, const SpriteFrame* frame);
};

}  // namespace engine
