#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/ui/Texture.h"

class LocalMessage;
class Message;
class PlayerInfo;

// The view state of the private chat and the friends screen, process-wide: the friend being talked to, the
// bubble texts rendered for the open conversation (cached by message id), the friend and the search result
// last chosen in the friends screen, and thin accessors over the message store.
class ChatHelper {
 public:
  static constexpr std::int64_t kSeparatorMs = 300000;
  static constexpr int kCacheCapacity = 100;

  static ChatHelper* share();

  int unreadCount() const;
  int sizeOfRequest() const;
  int localMessageSize() const;
  LocalMessage* getLocalMessage(int i) const;
  int messageSize() const;
  Message* getMessage(int i) const;
  bool hasMore() const;
  void readMore();

  std::int64_t getChattingBuddyId() const { return _chattingBuddyId; }
  // The friend being talked to; null when it is not (or no longer) a mutual friend.
  PlayerInfo* getChattingBudddy() const;
  // Opens the conversation with the player, afresh.
  void readBuddy(std::int64_t id);
  void unread();
  void cleanMessages(std::int64_t id);
  void removeFriend(std::int64_t id);

  void setParams(const std::string& fontName, float fontSize, float maxWidth);
  void cleanMap();
  // Whether message i (newest first) starts a time group: the oldest loaded always does, the load-more row
  // never, any other when it is more than five minutes newer than the one before it.
  bool needSplit(int i) const;
  // The bubble text of message i, rendered once per conversation; null for a row that holds no message.
  engine::Texture* getTextureAndSize(int i, engine::Size& size);
  std::size_t cachedTextures() const { return _textures.size(); }

  int getSelectedSearchIndex() const { return _selectedSearchIndex; }
  void setSelectedSearchIndex(int i) { _selectedSearchIndex = i; }
  std::int64_t getSelectedFriendId() const { return _selectedFriendId; }
  void setSelectedFriendId(std::int64_t id) { _selectedFriendId = id; }

 private:
  ChatHelper() = default;

  std::map<std::int64_t, engine::Size> _sizes;
  // Keyed by the whole 64-bit message id, like the sizes.
  std::map<std::int64_t, engine::Retained<engine::Texture>> _textures;
  std::deque<std::int64_t> _textureOrder;  // oldest first: shed when the cache is full
  std::int64_t _chattingBuddyId = 0;
  std::string _fontName = "Helvetica";
  float _fontSize = 32;
  float _maxWidth = 300;
  int _selectedSearchIndex = 0;
  std::int64_t _selectedFriendId = 0;
};
