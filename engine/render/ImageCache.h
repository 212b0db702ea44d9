#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class SpriteFrame;
class Texture;

// The pixels one image (a whole texture, or a frame of it) draws from.
struct ImagePart {
  enum Result { Shown, NoPixels, Outside, Blank };
  Result result = NoPixels;
  cairo_surface_t* image = nullptr;  // owned by the cache
  Rect rect;                         // the frame's rectangle (or the whole texture), as the sheet gives it
  double width = 0, height = 0;      // its extent in the texture: a rotated frame lies on its side
  bool rotated = false;
};

// The pixels behind textures, for drawing only: a texture whose path names a readable PNG file within the size
// caps is decoded once into a Cairo surface; any other (JPEG, keys of downloaded images, broken or huge files)
// has none and is drawn as a box. Main thread only.
class ImageCache {
 public:
  static constexpr int kMaxSide = 8192;
  static ImageCache& shared();
  // Owned by the cache; null when the texture has no pixels to draw.
  cairo_surface_t* pixels(const Texture* texture);
  // Whether a rectangle of the texture's pixels (inside them) shows anything: a wholly transparent part, as
  // placeholder sheets have, is drawn as a box. Remembered per texture and rectangle.
  bool showsInk(const Texture* texture, int x, int y, int width, int height);
  // What the image shows: its pixels, or why there are none (no decodable texture, a frame outside its
  // texture, or a wholly transparent frame).
  ImagePart part(const Texture* texture, const SpriteFrame* frame);
  void clear();

 private:
  ImageCache() = default;
  cairo_surface_t* decode(const std::string& path) const;
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const;
  };
  std::map<std::string, std::unique_ptr<cairo_surface_t, SurfaceFree>> _images;  // null: tried, none
  std::map<std::string, bool> _ink;                                              // by path and rectangle
};

}  // namespace engine
