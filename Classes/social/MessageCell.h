#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "social/BaseTableCell.h"
#include "social/LocalMessage.h"

class FriendScene;

// A row of the conversations or of the friend requests: who, when, the last text and its unread mark for a
// conversation; the agree and ignore buttons (tag 1 ignores) for a request.
class MessageCell : public BaseTableCell,
                    public engine::ActionBinder,
                    public engine::MemberBinder,
                    public engine::LayoutLoaded,
                    public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/FriendList_Message.ccbi";
  static constexpr int kIgnoreTag = 1;

  // Null when the layout cannot be read.
  static MessageCell* make(FriendScene* owner);
  static MessageCell* create();
  MessageCell();

  // The catalog entry at the index, whatever its type.
  void updateUI(int index) override;
  // A copy of the entry is kept for the buttons.
  void updateUI(const LocalMessage& entry);
  void setHiglight(bool on) override;
  void onClickedButton(engine::Node* sender);
  const LocalMessage& entry() const { return _entry; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  LocalMessage _entry;
  FriendScene* _owner = nullptr;  // not retained: the screen holds the list
  // Not retained: parts of the layout tree.
  engine::Node* _playerLevel = nullptr;
  engine::Node* _playerName = nullptr;
  engine::Node* _messageTime = nullptr;
  engine::Node* _message = nullptr;
  engine::Node* _messageBadge = nullptr;
  engine::Node* _higlightNode = nullptr;
  engine::Node* _askNode = nullptr;
  engine::Node* _talkingNode = nullptr;
  LayoutMembers _members;
};

class MessageCellLoader : public NodeLoader<MessageCellLoader, MessageCell, engine::LayerBuilder> {};
