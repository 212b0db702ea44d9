#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/ImageRef.h"
#include "engine/ui/TextStyle.h"

namespace engine {

// A node showing a texture or a sprite frame, sized by it. Centre anchor. Texture and frame are retained.
class Sprite : public Node {
 public:
  static Sprite* create();
  // Null when the texture cannot be added.
  static Sprite* create(const std::string& file);
  // Null when no frame has that name.
  static Sprite* createWithFrame(const std::string& name);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithFrame(SpriteFrame* frame);
  bool init() override;

  // Shows the whole texture: the frame is dropped and the size follows the texture.
  void setTexture(Texture* texture);
  // Shows the frame: its texture becomes the sprite's and the size follows the frame.
  void setFrame(SpriteFrame* frame);
  Texture* texture() const { return _image.texture(); }
  SpriteFrame* frame() const { return _image.frame(); }
  // Shows nothing and keeps its size, remembering the picture it was asked for that is not there; a texture
  // or frame set later forgets it.
  void setMissingImage(const std::string& name) { _image.setMissing(name); }
  // The picture asked for and not found; empty when it shows one or was asked for none.
  const std::string& missingImage() const { return _image.missing(); }

  void setFlipX(bool on) { _flipX = on; }
  bool flipX() const { return _flipX; }
  void setFlipY(bool on) { _flipY = on; }
  bool flipY() const { return _flipY; }
  void setBlendFunc(const BlendFunc& b) { _blend = b; }
  const BlendFunc& blendFunc() const { return _blend; }

 private:
  ImageRef _image;
  bool _flipX = false;
  bool _flipY = false;
  BlendFunc _blend;
};

}  // namespace engine
