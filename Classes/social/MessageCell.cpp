/*
 * Draws one catalog entry as a conversation or a friend request and turns its buttons into calls
 * on the friends screen. Each update keeps a copy of the entry, and a tap hands over that copy, so
 * it acts on what the row was last given even if the catalog has changed since. The bind methods
 * connect the layout's names to the row.
 */
#include "social/MessageCell.h"

#include "base/LoadCCB.h"
#include "runtime/UIUtil.h"
#include "social/ChatHelper.h"
#include "social/FriendScene.h"
#include "social/FriendsModel.h"
#include "social/Message.h"

namespace {

void show(engine::Node* label, const std::string& text) {
  if (label) setLabelText(label, text);
}

}  // namespace

MessageCell* MessageCell::make(FriendScene* owner) {
  auto* row = dynamic_cast<MessageCell*>(loadCCB(kLayout, "MessageCell", MessageCellLoader::loader()));
  if (row) row->_owner = owner;
  return row;
}

MessageCell* MessageCell::create() { return engine::makeAutoreleased<MessageCell>(); }

MessageCell::MessageCell() {
  _members.add("_playerLevel", &_playerLevel);
  _members.add("_playerName", &_playerName);
  _members.add("_messageTime", &_messageTime);
  _members.add("_message", &_message);
  _members.add("_messageBadge", &_messageBadge);
  _members.add("_higlightNode", &_higlightNode);
  _members.add("_askNode", &_askNode);
  _members.add("_talkingNode", &_talkingNode);
}

// A freshly loaded row starts without its highlight, whatever the layout says.
void MessageCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) { setHiglight(false); }

void MessageCell::updateUI(int index) {
  // An index without an entry leaves the row unchanged.
  if (const LocalMessage* entry = ChatHelper::share()->getLocalMessage(index)) updateUI(*entry);
}

void MessageCell::updateUI(const LocalMessage& entry) {
  _entry = entry;
  if (_talkingNode) _talkingNode->setVisible(entry.type == Message::kText);
  if (_askNode) _askNode->setVisible(entry.type == Message::kRequest);
  // The sender of a request need not be in the friend list, so level and name come from the entry
  // itself. The badge is hidden here because an earlier update may have left it visible.
  if (entry.type != Message::kText) {
    show(_playerLevel, std::to_string(entry.fromPlayer.level));
    show(_playerName, entry.fromPlayer.name);
    show(_messageTime, UIUtil::getTimeInterval(entry.date));
    if (_messageBadge) _messageBadge->setVisible(false);
    return;
  }
  // A conversation shows only while its player is a mutual friend (the sync sweeps the others).
  const PlayerInfo* buddy = FriendsModel::share()->getFriend(entry.getPlayerId());
  // The nodes are already switched and the entry copied by now; only the labels and the badge keep
  // their earlier state.
  if (!buddy) return;
  show(_playerLevel, std::to_string(buddy->level));
  show(_playerName, buddy->name);
  show(_messageTime, UIUtil::getTimeInterval(entry.date));
  show(_message, entry.text);
  if (_messageBadge) _messageBadge->setVisible(entry.noRead > 0);
}

void MessageCell::setHiglight(bool on) {
  if (_higlightNode) _higlightNode->setVisible(on);
}

void MessageCell::onClickedButton(engine::Node* sender) {
  if (!_owner || !sender) return;
  // Only the ignore tag is tested, so a button with a different tag counts as agreeing.
  if (sender->tag() == kIgnoreTag)
    _owner->onClickMessageIgnore(_entry);
  else
    _owner->onClickMessageAgree(_entry);
}

engine::ActionBinder::TapHandler MessageCell::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler means the name is not handled here, and names meant for another target are
  // left alone.
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickedButton") return {};
  return [this](engine::Node* sender) { onClickedButton(sender); };
}

engine::ActionBinder::ButtonHandler MessageCell::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickedButton") return {};
  // The button's second argument is dropped, so both kinds of binding end in the same handler.
  return [this](engine::Node* sender, int) { onClickedButton(sender); };
}

bool MessageCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The target is compared first, so a node meant for another object never lands in this row's
  // members.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
