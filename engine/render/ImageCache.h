#pragma once

#include <map>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Texture;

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
