#include "engine/render/ImageCache.h"

#include <cairo.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/ui/ImageHeader.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Textures.h"

namespace engine {
namespace {

struct ByteReader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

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
  static ImageCache cache;
  return cache;
}

void ImageCache::clear() { _images.clear(); }

cairo_surface_t* ImageCache::pixels(const Texture* texture) {
  if (!texture || texture->path().empty()) return nullptr;
  auto it = _images.find(texture->path());
  if (it == _images.end())
    it = _images.emplace(texture->path(), std::unique_ptr<cairo_surface_t, SurfaceFree>(decode(texture->path()))).first;
  return it->second.get();
}

cairo_surface_t* ImageCache::decode(const std::string& path) const {
  std::vector<std::uint8_t> bytes;
  if (!Files::shared().exists(path) || !Files::shared().readAll(path, bytes, Textures::kMaxImageBytes)) return nullptr;
  if (ImageHeader::detect(bytes) != ImageFormat::Png) return nullptr;  // only PNG pixels are drawn
  Size size;
  if (!ImageHeader::pixelSize(bytes, size) || size.width < 1 || size.height < 1 || size.width > kMaxSide ||
      size.height > kMaxSide) {
    Log::logf(LogLevel::Warn, "engine", "render: image %s has no drawable size; drawn as a box", path.c_str());
    return nullptr;
  }
  ByteReader reader{&bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    Log::logf(LogLevel::Warn, "engine", "render: image %s cannot be decoded: %s; drawn as a box", path.c_str(),
              cairo_status_to_string(cairo_surface_status(s)));
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

}  // namespace engine
