#pragma once

#include <string>

#include "engine/layout/LayoutValues.h"

namespace engine {

class NinePatch;
class Sprite;
class SpriteFrame;
class Texture;

// The images layout properties name, looked up in the texture and frame caches; a missing one is logged.
class LayoutImages {
 public:
  static Texture* texture(const std::string& path);
  static SpriteFrame* frame(const std::string& name);
  // Sets the image on the node; a missing one leaves it empty and its size as it was, with the name asked for
  // kept (`missingImage()`), so a host can say what is not there.
  static void show(Sprite* sprite, const LayoutImage& image);
  static void show(NinePatch* patch, const LayoutImage& image);
  // A sprite showing the image (empty when it is missing).
  static Sprite* sprite(const LayoutImage& image);
  // A scale-9 node showing the image (empty when it is missing).
  static NinePatch* patch(const LayoutImage& image);
};

}  // namespace engine
