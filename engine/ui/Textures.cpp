/*
 * Keeps one texture per resolved path or caller's key and reads only image headers for sizes.
 * Files enter through add() and raw bytes through addImageData(), both of which return an existing
 * entry before creating one. Text textures bypass the cache, and a stage purge hook drops entries
 * that nobody else retains.
 */
#include "engine/ui/Textures.h"

#include "engine/base/Log.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

Textures& Textures::shared() {
  static Textures* t = new Textures();
  return *t;
}

Textures::Textures() {
  Stage::shared().addPurgeHook([] { Textures::shared().removeUnused(); });
}

// An exact key wins over path resolution, so entries added from image data are found under the
// name they were given.
std::string Textures::keyFor(const std::string& pathOrKey) const {
  if (_cache.count(pathOrKey)) return pathOrKey;
  return Files::shared().resolve(pathOrKey);
}

Texture* Textures::add(const std::string& path) {
  ++_addCalls;
  if (path.empty()) return nullptr;
  std::string resolved = Files::shared().resolve(path);
  auto it = _cache.find(resolved);
  if (it != _cache.end()) return it->second.get();
  if (!Files::shared().exists(resolved)) {
    Log::logf(LogLevel::Warn, "engine", "texture: %s not found", path.c_str());
    return nullptr;
  }
  Size pixels;
  std::vector<std::uint8_t> bytes;
  if (!Files::shared().readAll(resolved, bytes, kMaxImageBytes) || !ImageHeader::pixelSize(bytes, pixels)) {
    Log::logf(LogLevel::Warn, "engine", "texture: %s has no readable PNG or JPEG header", path.c_str());
    // The texture is still cached at 0 × 0, so later calls return it without reading the file
    // again.
    pixels = Size::Zero;
  }
  Texture* t = Texture::create(resolved, pixels);
  _cache[resolved] = t;
  return t;
}

Texture* Textures::addImageData(const std::string& key, const std::vector<std::uint8_t>& bytes, ImageFormat format) {
  if (bytes.empty()) return nullptr;
  ImageFormat found = ImageHeader::detect(bytes);
  if (found == ImageFormat::Unknown || (format != ImageFormat::Unknown && found != format)) {
    Log::logf(LogLevel::Warn, "engine", "texture: image data for %s lacks its signature", key.c_str());
    return nullptr;
  }
  // A cached key keeps its first image and the new bytes are ignored, though they must pass the
  // signature check first.
  auto it = _cache.find(key);
  if (it != _cache.end()) return it->second.get();
  Size pixels;
  if (!ImageHeader::pixelSize(bytes, pixels)) pixels = Size::Zero;
  Texture* t = Texture::create(key, pixels);
  _cache[key] = t;
  return t;
}

Texture* Textures::renderText(const std::string& text, const std::string& font, float size, float wrapWidth) {
  float scale = View::shared().contentScale();
  // Measured in pixels: "ab" at size 10 and scale 2 gives 20 × 25, while the TextImage below keeps
  // size and wrap width in points.
  Size s = TextMetrics::measure(text, size * scale, Size(wrapWidth * scale, 0));
  (void)font;  // the metrics do not depend on the face
  Texture* texture = Texture::create("text:" + text, s);
  texture->setTextImage({text, size, wrapWidth});
  return texture;
}

Texture* Textures::get(const std::string& pathOrKey) const {
  auto it = _cache.find(keyFor(pathOrKey));
  return it == _cache.end() ? nullptr : it->second.get();
}

void Textures::remove(Texture* texture) {
  for (auto it = _cache.begin(); it != _cache.end(); ++it) {
    if (it->second == texture) {
      _cache.erase(it);
      return;
    }
  }
}

void Textures::remove(const std::string& pathOrKey) { _cache.erase(keyFor(pathOrKey)); }

void Textures::removeUnused() {
  // erase() returns the following iterator, so the walk never advances from an erased entry.
  for (auto it = _cache.begin(); it != _cache.end();) {
    // The cache's own reference is the only one left.
    it = it->second->refCount() == 1 ? _cache.erase(it) : std::next(it);
  }
}

}  // namespace engine
