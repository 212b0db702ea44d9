/*
 * Builds the sender card from its layout file and forwards each of its three taps to a delegate
 * the owner sets. The name and level go straight into the bound labels.
 */
#include "social/CheckChatPlayerLayer.h"

#include "base/LoadCCB.h"

CheckChatPlayerLayer* CheckChatPlayerLayer::make() {
  return dynamic_cast<CheckChatPlayerLayer*>(
      loadCCB(kLayout, "CheckChatPlayerLayer", CheckChatPlayerLayerLoader::loader()));
}

CheckChatPlayerLayer* CheckChatPlayerLayer::create() { return engine::makeAutoreleased<CheckChatPlayerLayer>(); }

CheckChatPlayerLayer::CheckChatPlayerLayer() {
  _members.add("_nickNameLabel", &_nickNameLabel);
  _members.add("_playerLevel", &_playerLevel);
  // Each lambda reads its delegate at tap time, so delegates set after construction still take
  // effect.
  addSelector("closeClicked", [this] { run(_close); });
  addSelector("checkClicked", [this] { run(_check); });
  addSelector("addFriendClicked", [this] { run(_addFriend); });
}

void CheckChatPlayerLayer::setPlayerName(const std::string& name) {
  if (_nickNameLabel) setLabelText(_nickNameLabel, name);
}

void CheckChatPlayerLayer::setPlayerLv(int level) {
  if (_playerLevel) setLabelText(_playerLevel, std::to_string(level));
}
