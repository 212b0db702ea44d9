#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/ImageRef.h"

namespace engine {

// A scale-9 image: a texture or a frame cut by insets and stretched to its preferred size (its content
// size). Centre anchor.
class NinePatch : public Node {
 public:
  static NinePatch* create();
  // Null when the texture cannot be added.
  static NinePatch* create(const std::string& file, const Insets& insets = {});
  // Null when no frame has that name.
  static NinePatch* createWithFrame(const std::string& name, const Insets& insets = {});
  bool init() override;

  // The content size becomes the image's until a preferred size is set.
  void setTexture(Texture* texture);
  void setFrame(SpriteFrame* frame);
  Texture* texture() const { return _image.texture(); }
  SpriteFrame* frame() const { return _image.frame(); }
  // Shows nothing and keeps its size, remembering the picture it was asked for that is not there; a texture
  // or frame set later forgets it.
  void setMissingImage(const std::string& name) { _image.setMissing(name); }
  // The picture asked for and not found; empty when it shows one or was asked for none.
  const std::string& missingImage() const { return _image.missing(); }
  void setInsets(const Insets& insets) { _insets = insets; }
  const Insets& insets() const { return _insets; }
  void setPreferredSize(const Size& size);
  const Size& preferredSize() const { return _preferred; }

 private:
  void sizeToImage();
  ImageRef _image;
  Insets _insets;
  Size _preferred;
  bool _hasPreferred = false;
};

}  // namespace engine
