#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/ui/ImageHeader.h"
#include "engine/ui/Texture.h"

namespace engine {

// The texture cache. Textures are cached (retained) by resolved path or by key; sizes come from the PNG or
// JPEG header. Main thread only.
class Textures {
 public:
  // Image files larger than this are not read for their size.
  static constexpr std::size_t kMaxImageBytes = 32u << 20;
  static Textures& shared();

  // Null when the file does not resolve; 0 × 0 when its header cannot be read.
  Texture* add(const std::string& path);
  // Null for empty bytes or bytes without the signature of the format (Unknown takes any known one).
  Texture* addImageData(const std::string& key, const std::vector<std::uint8_t>& bytes, ImageFormat format);
  // A texture as big as the text metrics make the text at size × content scale; not cached.
  Texture* renderText(const std::string& text, const std::string& font, float size, float wrapWidth);
  // The cached texture for a path (resolved) or key, or null.
  Texture* get(const std::string& pathOrKey) const;
  void remove(Texture* texture);
  void remove(const std::string& pathOrKey);
  // Drops the textures only the cache holds.
  void removeUnused();
  std::size_t count() const { return _cache.size(); }
  // How many times add() was called (cache hits included).
  int addCalls() const { return _addCalls; }
  void setDefaultPixelFormat(int format) { _pixelFormat = format; }
  int defaultPixelFormat() const { return _pixelFormat; }

 private:
  Textures();
  std::string keyFor(const std::string& pathOrKey) const;
  std::map<std::string, Retained<Texture>> _cache;
  int _addCalls = 0;
  int _pixelFormat = 0;
};

}  // namespace engine
