#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Texture.h"

namespace engine {

// A node that draws its sprite children from one texture (retained); only the texture is kept.
class SpriteBatch : public Node {
 public:
  // Null when the texture cannot be added.
  static SpriteBatch* create(const std::string& file);
  static SpriteBatch* createWithTexture(Texture* texture);
  Texture* texture() const { return _texture.get(); }
  void setTexture(Texture* texture) { _texture = texture; }

 private:
  Retained<Texture> _texture;
};

}  // namespace engine
