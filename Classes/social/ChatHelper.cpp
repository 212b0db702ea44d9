/*
 * Joins the message store and the friend list for the chat screens, and caches the open
 * conversation's rendered texts. The textures, their sizes and the order of insertion are three
 * containers under the same message ids and must change together. Anything that makes the rendered
 * texts stale, such as opening another conversation or changing the font, empties all three
 * through cleanMap.
 */
#include "social/ChatHelper.h"

#include "engine/ui/Textures.h"
#include "social/FriendsModel.h"
#include "social/MessageModel.h"

namespace {

MessageModel* store() { return MessageModel::share(); }

}  // namespace

ChatHelper* ChatHelper::share() {
  static ChatHelper helper;
  return &helper;
}

int ChatHelper::unreadCount() const { return store()->unreadCount(); }

int ChatHelper::sizeOfRequest() const { return store()->requestCount(); }

int ChatHelper::localMessageSize() const { return store()->sizeOfLocalMessageCatalog(); }

LocalMessage* ChatHelper::getLocalMessage(int i) const { return store()->getLocalMessage(i); }

int ChatHelper::messageSize() const { return store()->sizeOfMessage(); }

Message* ChatHelper::getMessage(int i) const { return store()->getMessage(i); }

bool ChatHelper::hasMore() const { return store()->hasMore(); }

void ChatHelper::readMore() { store()->readMore(); }

PlayerInfo* ChatHelper::getChattingBudddy() const { return FriendsModel::share()->getFriend(_chattingBuddyId); }

void ChatHelper::readBuddy(std::int64_t id) {
  _chattingBuddyId = id;
  cleanMap();
  store()->readBuddy(id, true);
}

void ChatHelper::unread() {
  cleanMap();
  store()->unread();
}

void ChatHelper::cleanMessages(std::int64_t id) {
  // The cache holds the open conversation only, so clearing another one leaves it alone.
  if (id == store()->getReadBuddyId()) cleanMap();
  store()->cleanMessages(id, true);
}

void ChatHelper::removeFriend(std::int64_t id) {
  store()->cleanMessages(id, true);
  FriendsModel::share()->friends().remove(id);
}

void ChatHelper::setParams(const std::string& fontName, float fontSize, float maxWidth) {
  _fontName = fontName;
  _fontSize = fontSize;
  _maxWidth = maxWidth;
  // Cached textures were drawn with the former font and width.
  cleanMap();
}

void ChatHelper::cleanMap() {
  _sizes.clear();
  _textures.clear();
  _textureOrder.clear();
}

bool ChatHelper::needSplit(int i) const {
  const int count = messageSize();
  if (i < 0 || i >= count) return false;
  // Index 0 is the newest, so the last index is the oldest loaded and has nothing before it to
  // compare with.
  if (i == count - 1) return true;
  const Message* newer = getMessage(i);
  const Message* older = getMessage(i + 1);
  // Dates 600000 and 200000 are 400000 apart and split; a gap of exactly 300000 does not.
  return newer->date - older->date > kSeparatorMs;
}

// The returned texture belongs to the cache, so a caller that keeps it past an eviction or
// cleanMap must retain it. When null is returned, size is left as it was.
engine::Texture* ChatHelper::getTextureAndSize(int i, engine::Size& size) {
  const Message* message = getMessage(i);
  if (!message) return nullptr;
  auto cached = _textures.find(message->messageId);
  if (cached != _textures.end()) {
    size = _sizes[message->messageId];
    return cached->second.get();
  }
  engine::Textures& textures = engine::Textures::shared();
  // Scaled by the engine: the sizes here are points.
  engine::Retained<engine::Texture> texture(textures.renderText(message->text, _fontName, _fontSize, 0));
  // The first rendering has no width limit, so a short text keeps its natural width; only a wider
  // one is rendered again to wrap at _maxWidth.
  if (texture && texture->contentSize().width > _maxWidth)
    texture = textures.renderText(message->text, _fontName, _fontSize, _maxWidth);
  if (!texture) return nullptr;
  // At 100 entries the one rendered first goes before the new one is added. A cache hit does not
  // change the order, so this is first in, first out.
  if (static_cast<int>(_textureOrder.size()) >= kCacheCapacity) {
    _textures.erase(_textureOrder.front());
    _sizes.erase(_textureOrder.front());
    _textureOrder.pop_front();
  }
  size = texture->contentSize();
  _textures[message->messageId] = texture;
  _sizes[message->messageId] = size;
  _textureOrder.push_back(message->messageId);
  return texture.get();
}
