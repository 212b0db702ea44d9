#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

// A node that shows a placeholder until the picture of its address arrives, centred in itself.
class NetImageSprite : public engine::Node {
 public:
  static NetImageSprite* create(const std::string& address, engine::Texture* placeholder);
  using engine::Node::init;
  bool init(const std::string& address, engine::Texture* placeholder);
  // Null is ignored; the node takes the inner sprite's size.
  void setTexture(engine::Texture* texture);
  engine::Sprite* innerSprite() const { return _sprite; }

 private:
  engine::Sprite* _sprite = nullptr;  // a child: the node retains it
};
