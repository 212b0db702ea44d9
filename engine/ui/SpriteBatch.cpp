/*
 * Creates batches around one texture; a file goes through the shared textures first, and a null
 * texture gives no batch.
 */
#include "engine/ui/SpriteBatch.h"

#include "engine/ui/Textures.h"

namespace engine {

SpriteBatch* SpriteBatch::create(const std::string& file) { return createWithTexture(Textures::shared().add(file)); }

SpriteBatch* SpriteBatch::createWithTexture(Texture* texture) {
  if (!texture) return nullptr;
  auto* batch = makeAutoreleased<SpriteBatch>();
  if (batch) batch->setTexture(texture);
  return batch;
}

}  // namespace engine
