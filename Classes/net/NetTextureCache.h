#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine
namespace tolvask {
struct HttpResponse;
}

// Pictures by address through three levels: memory, the local image table, then a download on the maker
// library's worker. Sprites waiting for one address share its download. Main thread only.
class NetTextureCache {
 public:
  // Gets the address as it was asked for and the texture, or null when there is none.
  using Callback = std::function<void(const std::string& address, engine::Texture* texture)>;

  // Delivers the texture: inside the call when it is cached, else after its download. The callback may be empty.
  static void get(const std::string& address, Callback callback);
  // Gives the sprite the texture of the address once it is there; the sprite is retained while it waits.
  static void loadSprite(engine::Sprite* sprite, const std::string& address);
  // Takes the sprite off every waiting list.
  static void unloadSprite(engine::Sprite* sprite);

  // The cache key: the address without a leading "http://" or "https://" and without its query.
  static std::string trimUrl(const std::string& address);
  // The image format code the response's headers name: 0 JPEG, 1 PNG, 2 TIFF, 5 unknown.
  static int parseFormat(const tolvask::HttpResponse* response);

  // Textures by cache key, retained for the life of the process.
  static std::map<std::string, engine::Retained<engine::Texture>>& m_textures;
  // Waiting sprites by address as asked for.
  static std::map<std::string, std::vector<engine::Retained<engine::Sprite>>>& m_sprites;

 private:
  static void download(const std::string& address, const std::string& key, Callback callback);
  static void onDownloaded(const std::string& address, const std::string& key, const Callback& callback,
                           const tolvask::HttpResponse* response);
};
