/*
 * Builds one row of the search list from its layout and fills it from the shared search window.
 * make loads the layout and sets the owner; updateUI then stores the window index and shows that
 * result. A tap hands the stored index, not the player, to the owner, so it refers to whatever the
 * window holds at that moment.
 */
#include "social/SearchCell.h"

#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "social/FriendScene.h"
#include "social/PlayerSearchHelper.h"

namespace {

constexpr int kFollowed = 1;
constexpr int kMutual = 3;

}  // namespace

SearchCell* SearchCell::make(FriendScene* owner) {
  auto* row = dynamic_cast<SearchCell*>(loadCCB(kLayout, "SearchCell", SearchCellLoader::loader()));
  if (!row) return nullptr;
  row->_owner = owner;
  row->setHiglight(false);
  return row;
}

SearchCell* SearchCell::create() { return engine::makeAutoreleased<SearchCell>(); }

SearchCell::SearchCell() {
  // bindMember looks nodes up under these names, so they must match the layout's. A name the
  // layout lacks leaves its field null, hence the null checks below.
  _members.add("_yiguanzhu", &_yiguanzhu);
  _members.add("_menuButton", &_menuButton);
  _members.add("_playerName", &_playerName);
  _members.add("_playerLevel", &_playerLevel);
  _members.add("_higlightNode", &_higlightNode);
}

void SearchCell::updateUI(int index) {
  _index = index;
  const PlayerInfo* player = PlayerSearchHelper::share()->getSearchPlayerByIndex(index);
  if (!player) return;
  if (_playerName) setLabelText(_playerName, player->name);
  if (_playerLevel) setLabelText(_playerLevel, std::to_string(player->level));
  // Status 1 shows "msg_20" and 3 shows "msg_21"; any other status hides the label. Status 3 also
  // hides the button node below.
  const bool marked = player->status == kFollowed || player->status == kMutual;
  if (_yiguanzhu) {
    _yiguanzhu->setVisible(marked);
    if (marked) setLabelText(_yiguanzhu, localizedString(player->status == kFollowed ? "msg_20" : "msg_21"));
  }
  if (_menuButton) _menuButton->setVisible(player->status != kMutual);
}

void SearchCell::setHiglight(bool on) {
  if (_higlightNode) _higlightNode->setVisible(on);
}

void SearchCell::onClickedButton(engine::Node* sender) {
  if (!_owner || !sender) return;
  if (sender->tag() == kLookTag)
    _owner->onClickSearchLook(_index);
  else
    _owner->onClickSearchMakeFriend(_index);
}

engine::ActionBinder::TapHandler SearchCell::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickedButton") return {};
  return [this](engine::Node* sender) { onClickedButton(sender); };
}

engine::ActionBinder::ButtonHandler SearchCell::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickedButton") return {};
  // The second argument is dropped, so both kinds of binding act alike.
  return [this](engine::Node* sender, int) { onClickedButton(sender); };
}

bool SearchCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
