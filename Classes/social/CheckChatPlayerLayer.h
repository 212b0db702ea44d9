#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "social/WorldChatDialog.h"

// The card of a world chat sender: name and level, with close, look at the lineup and follow.
class CheckChatPlayerLayer : public WorldChatDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/WorldMessageMenu_CheckPlayer.ccbi";

  // Null when the layout cannot be read.
  static CheckChatPlayerLayer* make();
  static CheckChatPlayerLayer* create();
  CheckChatPlayerLayer();

  void setPlayerName(const std::string& name);
  void setPlayerLv(int level);
  void setCloseDelegate(Delegate d) { _close = std::move(d); }
  void setCheckDelegate(Delegate d) { _check = std::move(d); }
  void setAddFriendDelegate(Delegate d) { _addFriend = std::move(d); }

 private:
  Delegate _close;
  Delegate _check;
  Delegate _addFriend;
  // Not retained: parts of the layout tree.
  engine::Node* _nickNameLabel = nullptr;
  engine::Node* _playerLevel = nullptr;
};

class CheckChatPlayerLayerLoader
    : public NodeLoader<CheckChatPlayerLayerLoader, CheckChatPlayerLayer, engine::LayerBuilder> {};
