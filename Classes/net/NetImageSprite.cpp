/*
 * Shows a placeholder at once and later puts the fetched picture in its place through the same
 * setTexture() path.
 */
#include "net/NetImageSprite.h"

#include "base/LayoutUtil.h"
#include "engine/ui/Sprite.h"
#include "net/NetTextureCache.h"

NetImageSprite* NetImageSprite::create(const std::string& address, engine::Texture* placeholder) {
  return engine::makeAutoreleased<NetImageSprite>(address, placeholder);
}

bool NetImageSprite::init(const std::string& address, engine::Texture* placeholder) {
  if (!Node::init()) return false;
  setAnchor(engine::Point(0.5f, 0.5f));
  setTexture(placeholder);
  // A node gone before its picture arrives is simply not served.
  engine::WeakRef<NetImageSprite> self(this);
  // The callback may run inside this call when the picture is cached. A failed download passes
  // null, which setTexture() ignores, so the placeholder stays.
  NetTextureCache::get(address, [self](const std::string&, engine::Texture* texture) {
    if (NetImageSprite* me = self.get()) me->setTexture(texture);
  });
  return true;
}

void NetImageSprite::setTexture(engine::Texture* texture) {
  if (!texture) return;
  if (!_sprite) {
    _sprite = engine::Sprite::createWithTexture(texture);
    if (!_sprite) return;
    addChild(_sprite);
  } else {
    _sprite->setTexture(texture);
  }
  // Pictures can differ in size, so the node's size and the centring are renewed with each
  // texture.
  setContentSize(_sprite->contentSize());
  LayoutUtil::layoutToParentCenter(_sprite, this, 0, 0);
}
