/*
 * Decodes PNG files into Cairo surfaces and answers what part of one a texture or frame would
 * draw. part asks pixels for the surface, checks that the frame's rectangle lies within it, then
 * asks showsInk whether anything there is visible. Surfaces are kept by path and ink answers by
 * path and rectangle, both until clear, so repeated drawing neither decodes nor scans again.
 */
#include "engine/render/ImageCache.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/ui/ImageHeader.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Textures.h"

namespace engine {
namespace {

struct ByteReader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

// Cairo's read callback: it hands over the full length asked for or fails. The position never
// passes the end, so the subtraction cannot wrap.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<ByteReader*>(closure);
  if (reader->bytes->size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes->data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void ImageCache::SurfaceFree::operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }

ImageCache& ImageCache::shared() {
  // Never destroyed: the exit handler that frees Cairo's caches empties it first, whatever the order.
  static ImageCache* cache = new ImageCache();
  return *cache;
}

// Surfaces handed out by pixels() or part() are invalid after this. The ink answers go too, since
// they describe the dropped pixels.
void ImageCache::clear() {
  _images.clear();
  _ink.clear();
}

bool ImageCache::showsInk(const Texture* texture, int x, int y, int width, int height) {
  cairo_surface_t* image = pixels(texture);
  if (!image || x < 0 || y < 0 || width < 1 || height < 1 || x + width > cairo_image_surface_get_width(image) ||
      y + height > cairo_image_surface_get_height(image))
    return false;
  std::string key = texture->path() + "#" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
                    "," + std::to_string(height);
  auto it = _ink.find(key);
  if (it != _ink.end()) return it->second;
  // Cairo wants pending drawing flushed before the pixel data is read directly.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const bool alpha = cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
  bool ink = !alpha;  // an opaque image always shows
  for (int row = y; !ink && row < y + height; ++row) {
    const auto* px = reinterpret_cast<const std::uint32_t*>(data + row * stride);
    // Alpha is the top byte of each 32-bit word, so one nonzero value settles the answer and ends
    // both loops.
    for (int col = x; col < x + width; ++col)
      if (px[col] >> 24) {
        ink = true;
        break;
      }
  }
  return _ink[key] = ink;
}

ImagePart ImageCache::part(const Texture* texture, const SpriteFrame* frame) {
  ImagePart part;
  part.image = pixels(texture);
  // The result is still NoPixels here, its default.
  if (!part.image) return part;
  const double iw = cairo_image_surface_get_width(part.image);
  const double ih = cairo_image_surface_get_height(part.image);
  const Rect& r = frame ? frame->rect() : Rect(0, 0, static_cast<float>(iw), static_cast<float>(ih));
  part.rect = r;
  part.rotated = frame && frame->rotated();
  // The frame's size is given upright: a rotated 20 by 50 frame takes 50 across and 20 down in the
  // sheet.
  part.width = part.rotated ? r.size.height : r.size.width;
  part.height = part.rotated ? r.size.width : r.size.height;
  // Checked before the casts to int below, which need finite values in range. An extent under one
  // pixel counts as outside as well.
  bool inside = std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(part.width) &&
                std::isfinite(part.height) && r.origin.x >= 0 && r.origin.y >= 0 && part.width >= 1 &&
                part.height >= 1 && r.origin.x + part.width <= iw && r.origin.y + part.height <= ih;
  if (!inside) {
    part.result = ImagePart::Outside;
    return part;
  }
  const int px = static_cast<int>(r.origin.x), py = static_cast<int>(r.origin.y);
  // Rounded outwards to whole pixels: an origin of 10.5 with width 4 scans from column 10 up to
  // 15, five columns. The image's size is whole, so this stays within it.
  bool ink = showsInk(texture, px, py, static_cast<int>(std::ceil(r.origin.x + part.width)) - px,
                      static_cast<int>(std::ceil(r.origin.y + part.height)) - py);
  part.result = ink ? ImagePart::Shown : ImagePart::Blank;
  return part;
}

cairo_surface_t* ImageCache::pixels(const Texture* texture) {
  if (!texture || texture->path().empty()) return nullptr;
  auto it = _images.find(texture->path());
  // A failed decode is stored as null, so a bad file is read and logged once, not at each draw.
  if (it == _images.end())
    it = _images.emplace(texture->path(), std::unique_ptr<cairo_surface_t, SurfaceFree>(decode(texture->path()))).first;
  return it->second.get();
}

cairo_surface_t* ImageCache::decode(const std::string& path) const {
  std::vector<std::uint8_t> bytes;
  if (!Files::shared().exists(path) || !Files::shared().readAll(path, bytes, Textures::kMaxImageBytes)) return nullptr;
  if (ImageHeader::detect(bytes) != ImageFormat::Png) return nullptr;  // only PNG pixels are drawn
  Size size;
  // The size comes from the header, so an oversized image is refused before a surface is allocated
  // for it.
  if (!ImageHeader::pixelSize(bytes, size) || size.width < 1 || size.height < 1 || size.width > kMaxSide ||
      size.height > kMaxSide) {
    Log::logf(LogLevel::Warn, "engine", "render: image %s has no drawable size; drawn as a box", path.c_str());
    return nullptr;
  }
  ByteReader reader{&bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  // Cairo reports failure through the surface's status, not a null pointer, and the failed surface
  // still has to be destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    Log::logf(LogLevel::Warn, "engine", "render: image %s cannot be decoded: %s; drawn as a box", path.c_str(),
              cairo_status_to_string(cairo_surface_status(s)));
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

}  // namespace engine
