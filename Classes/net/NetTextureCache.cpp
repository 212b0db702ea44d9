/*
 * Looks a picture up in memory, then in the local image table, and downloads it only when both
 * miss. Downloaded bytes are stored in the table, decoded, kept in the texture map and passed on;
 * failure reaches the callback as a null texture. Textures are keyed by the trimmed address but
 * waiting sprites by the full one, so two addresses that differ only in their query share a
 * texture yet wait on separate lists.
 */
#include "net/NetTextureCache.h"

#include <algorithm>

#include "data/SqliteEntity.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"
#include "libs/tolvask/common/support/HttpTask.h"
#include "libs/tolvask/common/support/TaskThread.h"

namespace {

// Made once and never destroyed: they hold engine objects that must not go after the engine at exit.
std::map<std::string, engine::Retained<engine::Texture>>& textures() {
  static auto* m = new std::map<std::string, engine::Retained<engine::Texture>>();
  return *m;
}

std::map<std::string, std::vector<engine::Retained<engine::Sprite>>>& sprites() {
  static auto* m = new std::map<std::string, std::vector<engine::Retained<engine::Sprite>>>();
  return *m;
}

}  // namespace

// These references name the same maps that the helper functions return, so a change through either
// is seen by both.
std::map<std::string, engine::Retained<engine::Texture>>& NetTextureCache::m_textures = textures();
std::map<std::string, std::vector<engine::Retained<engine::Sprite>>>& NetTextureCache::m_sprites = sprites();

std::string NetTextureCache::trimUrl(const std::string& address) {
  std::string key = address;
  if (key.compare(0, 7, "http://") == 0) key.erase(0, 7);
  if (key.compare(0, 8, "https://") == 0) key.erase(0, 8);
  std::size_t query = key.find('?');
  if (query != std::string::npos) key.erase(query);
  return key;
}

// The first match wins, in the order JPEG, PNG, TIFF. A null response also gives 5, which lets
// onDownloaded() call this before its own null check.
int NetTextureCache::parseFormat(const tolvask::HttpResponse* response) {
  if (!response) return 5;
  const std::string& h = response->headers;
  auto has = [&h](const char* text) { return h.find(text) != std::string::npos; };
  if (has("image/jpeg") || has("application/x-jpg")) return 0;
  if (has("image/png") || has("application/x-png")) return 1;
  if (has("image/tiff")) return 2;
  return 5;
}

void NetTextureCache::get(const std::string& address, Callback callback) {
  std::string key = trimUrl(address);
  engine::Texture* texture = nullptr;
  auto hit = textures().find(key);
  if (hit != textures().end()) texture = hit->second.get();
  if (!texture) {
    texture = SqliteEntity::imageTable()->get(key);
    // A picture found in the table is put in memory too, so the next request for it needs no table
    // read.
    if (texture) textures()[key] = texture;
  }
  if (texture) {
    if (callback) callback(address, texture);
    return;
  }
  download(address, key, std::move(callback));
}

void NetTextureCache::download(const std::string& address, const std::string& key, Callback callback) {
  auto* request = new tolvask::HttpRequest();
  request->setMethod(tolvask::HttpRequest::Get);
  request->setAddress(address);
  request->setMaxBodySize(engine::Textures::kMaxImageBytes);
  // Address, key and callback are captured by value, because the parameters are gone by the time
  // the completion runs.
  request->setMainCompletion([address, key, callback](tolvask::HttpRequest*, tolvask::HttpResponse* response) {
    onDownloaded(address, key, callback, response);
  });
  tolvask::TaskThread::share()->queue()->addTask(tolvask::HttpTask::create(request));
}

void NetTextureCache::onDownloaded(const std::string& address, const std::string& key, const Callback& callback,
                                   const tolvask::HttpResponse* response) {
  int format = parseFormat(response);
  if (!response || !response->succeeded || response->body.empty() || format == 5) {
    if (callback) callback(address, nullptr);
    return;
  }
  // Stored before decoding: bytes that do not decode are fetched again (and replaced) next time.
  const std::string& body = response->body;
  SqliteEntity::imageTable()->set(key, body.data(), static_cast<int>(body.size()), format);
  std::vector<std::uint8_t> bytes(body.begin(), body.end());
  engine::Texture* texture =
      engine::Textures::shared().addImageData(key, bytes, static_cast<engine::ImageFormat>(format));
  // Only a decoded texture enters the map; after a failed decode the callback gets null.
  if (texture) textures()[key] = texture;
  if (callback) callback(address, texture);
}

void NetTextureCache::loadSprite(engine::Sprite* sprite, const std::string& address) {
  if (!sprite) return;
  // A sprite waits for one address at a time, so a picture asked for earlier cannot arrive late
  // and replace the new one.
  unloadSprite(sprite);
  auto& waiting = sprites()[address];
  waiting.push_back(sprite);
  // The first sprite on the list starts the fetch; a second makes the size 2 and just waits for
  // the same result.
  if (waiting.size() != 1) return;
  get(address, [](const std::string& address, engine::Texture* texture) {
    // The list may grow while sprites take their texture; everyone on it now is served, then it empties.
    auto served = sprites()[address];
    for (auto& s : served) s->setTexture(texture);
    auto& list = sprites()[address];
    for (auto& s : served) {
      // The list is searched again because a sprite may have been unloaded while the others were
      // served; one no longer there is passed over.
      auto it = std::find(list.begin(), list.end(), s);
      if (it != list.end()) list.erase(it);
    }
  });
}

void NetTextureCache::unloadSprite(engine::Sprite* sprite) {
  for (auto& entry : sprites()) {
    auto& list = entry.second;
    // Counting down means an erase shifts only entries already visited. The test comes before the
    // decrement takes effect, so an empty list ends at once and three entries are visited as 2, 1,
    // 0.
    for (std::size_t i = list.size(); i-- > 0;)
      if (list[i] == sprite) list.erase(list.begin() + static_cast<long>(i));
  }
}
