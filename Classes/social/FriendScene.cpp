/*
 * Drives the friends screen: it builds one table per tab, shows one at a time and turns taps into
 * popups, searches and scene changes. Loading the layout binds the members, then onLayoutLoaded
 * creates the search box and the tables; entering the stage starts listening for pushed messages
 * and reloads the open tab. `_currentTab` decides which table is reloaded and which nodes show
 * around it. The data stays in shared models, and a choice made here, such as the selected friend,
 * is stored there before the popup or scene that needs it opens. A timer keeps the counts and
 * badges current.
 */
#include "social/FriendScene.h"

#include <cstdio>

#include "account/ChannelHelper.h"
#include "account/EditBoxUtil.h"
#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "social/ChatHelper.h"
#include "social/FriendDetailedList.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/FriendsModel.h"
#include "social/MessageModel.h"
#include "social/PlayerSearchHelper.h"
#include "social/SocialNames.h"

namespace {

constexpr float kRefreshSeconds = 1.0f;
constexpr const char* kRefreshTimer = "friends-refresh";

GameManager* manager() { return GameManager::sharedGameManager(); }

// The holder only marks a place: the table takes its size and position and becomes its sibling,
// hidden until a tab shows it. Null when the holder is missing or has no parent.
engine::CellList* makeTable(engine::CellSource* source, engine::CellListener* listener, engine::Node* holder) {
  if (!holder || !holder->parent()) return nullptr;
  engine::CellList* table = engine::CellList::create(source, holder->contentSize());
  if (!table) return nullptr;
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setListener(listener);
  table->setPosition(holder->position());
  table->setVisible(false);
  holder->parent()->addChild(table);
  return table;
}

bool meslinChannel() {
  const char* flag = ChannelHelper::getInstance() ? ChannelHelper::getInstance()->channelFlag() : nullptr;
  // A null flag becomes an empty string, since a std::string must not be built from null.
  const std::string channel = flag ? flag : "";
  return channel == "ios_meslin" || channel == "Meslin_And";
}

void showNode(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

}  // namespace

engine::Scene* FriendScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneFriend);
  // A layout that cannot be read leaves the scene tagged but empty.
  if (engine::Node* root = loadCCB(kLayout, "FriendScene", FriendSceneLoader::loader())) scene->addChild(root);
  return scene;
}

FriendScene* FriendScene::create() { return engine::makeAutoreleased<FriendScene>(); }

FriendScene::FriendScene() {
  _members.add("_closeButton", &_closeButton);
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_searchTableViewHolder", &_searchTableViewHolder);
  _members.add("_fightResidualCount", &_fightResidualCount);
  _members.add("_searchNode", &_searchNode);
  _members.add("_title", &_title);
  _members.add("_editBoxBg", &_editBoxBg);
  _members.add("_noSearchedPlayer", &_noSearchedPlayer);
  _members.add("_bottomButtonMenu", &_bottomButtonMenu);
  _members.add("_fightNumNode", &_fightNumNode);
  _members.add("_messageBadge", &_messageBadge);
  _members.add("_requestBadge", &_requestBadge);
  // Names count from 1 and the array from 0: "_tableToolbars1" fills entry 0, "_tableToolbars4"
  // entry 3.
  for (int i = 0; i < kTabs; ++i)
    _members.add("_tableToolbars" + std::to_string(i + 1), &_tableToolbars[static_cast<std::size_t>(i)]);
  _members.add("_inviteFriendsButton", &_inviteFriendsButton);
  _members.add("_friendCountLabel", &_friendCountLabel);
  _members.add("_friendMaxLabel", &_friendMaxLabel);
}

engine::CellList* FriendScene::table(int tab) const {
  // Tab 4 reads entry 3; 0 and 5 are out of range and give null.
  return tab >= 1 && tab <= kTabs ? _tables[static_cast<std::size_t>(tab - 1)].get() : nullptr;
}

void FriendScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The facebook setting decides only on these channels; elsewhere the button stays as the layout
  // has it.
  if (meslinChannel()) showNode(_inviteFriendsButton, WorldParPrototype::shared().facebook);
  makeSearchBox();
  makeTables();
  // Shown now; entering the stage reloads and animates it.
  if (engine::CellList* first = table(kConversations)) first->setVisible(true);
  applyTabLook(kConversations);
  // Kept beside the label so that updateUI rewrites the text only when the count changes.
  _shownFightCount = MessageModel::share()->getFightCount();
  if (_fightResidualCount) setLabelText(_fightResidualCount, std::to_string(_shownFightCount));
  showNode(_messageBadge, false);
  showNode(_requestBadge, false);
  // The counts show from the start, not a second late with the layout's zeros.
  showFriendCounts();
  every(kRefreshTimer, kRefreshSeconds, [this](float dt) { updateUI(dt); });
}

void FriendScene::makeSearchBox() {
  _searchBox = editbox_util::replacePlaceholder(_editBoxBg, nullptr, kSearchBoxPriority, this);
  // Without a box the screen still works, and a search then uses an empty key.
  if (!_searchBox) return;
  _searchBox->setMaxLength(kSearchBoxLength);
  char placeholder[32];
  // A player of level 30 sees "Lv30" as the hint; 32 bytes hold any int.
  std::snprintf(placeholder, sizeof placeholder, "Lv%d", User::Self()->level);
  _searchBox->setPlaceholder(placeholder);
  _searchBox->setInputMode(engine::InputMode::SingleLine);
}

void FriendScene::makeTables() {
  // The sources get their owner before a table can ask them for rows.
  _messageSource.setOwner(this);
  _friendSource.setOwner(this);
  _searchSource.setOwner(this);
  _requestSource.setOwner(this);
  // Three tables share one holder and so lie on top of each other, which is why switchTable hides
  // them all before showing one; the search table has its own place.
  _tables[0] = makeTable(&_messageSource, &_messageSource, _tableViewHolder);
  _tables[1] = makeTable(&_friendSource, &_friendSource, _tableViewHolder);
  _tables[2] = makeTable(&_searchSource, &_searchSource, _searchTableViewHolder);
  _tables[3] = makeTable(&_requestSource, &_requestSource, _tableViewHolder);
}

void FriendScene::onEnter() {
  engine::InputLayer::onEnter();
  WebSocketDelegate::share()->listen(social_message::kMessagePush, this, &FriendScene::ReceiveMessage);
  // Reloading on each entry picks up what changed in the models while the screen was off the stage
  // and not listening.
  switchTable(_currentTab);
}

void FriendScene::onExit() {
  // Must name the same message, object and method as onEnter.
  WebSocketDelegate::share()->unlisten(social_message::kMessagePush, this, &FriendScene::ReceiveMessage);
  engine::InputLayer::onExit();
}

void FriendScene::switchTable(int tab) {
  for (const auto& t : _tables)
    if (t) t->setVisible(false);
  engine::CellList* shown = table(tab);
  // A tab without a table leaves every list hidden.
  if (!shown) return;
  shown->setVisible(true);
  shown->reloadData();
  tableScrollToTop(shown, false);
  OnEnterAnimation(shown);
}

void FriendScene::reloadCurrent() {
  // Short lists stay at the top whatever the list held before.
  if (engine::CellList* current = table(_currentTab)) reloadTableData(current, false);
}

void FriendScene::applyTabLook(int pressed) {
  // The surrounding nodes follow `_currentTab`, while `pressed` only picks the item to disable, so
  // callers must update `_currentTab` first.
  const bool searching = _currentTab == kSearch;
  showNode(_searchNode, searching);
  if (searching) {
    showSearchState();
  } else {
    showNode(_fightNumNode, true);
    showNode(_bottomButtonMenu, false);
  }
  // A disabled tab item is the look of the open tab.
  for (engine::TapItem* item : _tableToolbars)
    if (item) item->setEnabled(true);
  if (pressed >= 1 && pressed <= kTabs)
    if (engine::TapItem* item = _tableToolbars[static_cast<std::size_t>(pressed - 1)]) item->setEnabled(false);
}

void FriendScene::showSearchState() {
  const bool found = PlayerSearchHelper::share()->sizeOfSearchPlayers() > 0;
  // Exactly one of the two shows: with 3 players found it is the bottom menu, with 0 the
  // fights-left node.
  showNode(_fightNumNode, !found);
  showNode(_bottomButtonMenu, found);
}

void FriendScene::onClickedButton(engine::Node* sender) {
  const int tab = sender ? sender->tag() : 0;
  if (tab < 1 || tab > kTabs) return;
  // A tap on the tab already open skips the reload and the animation, and only the look is applied
  // again.
  if (tab != _currentTab) {
    _currentTab = tab;
    switchTable(tab);
    if (tab == kSearch) {
      // The last key lives in the helper, so it returns with the tab; text typed but never
      // searched for is lost.
      if (_searchBox) _searchBox->setText(PlayerSearchHelper::share()->searchKey());
      showNode(_noSearchedPlayer, false);
    }
  }
  applyTabLook(tab);
}

void FriendScene::updateUI(float) {
  const int fights = MessageModel::share()->getFightCount();
  if (fights != _shownFightCount) {
    _shownFightCount = fights;
    if (_fightResidualCount) setLabelText(_fightResidualCount, std::to_string(fights));
  }
  // Unlike the fight count, badges and friend counts are set on every tick without comparing.
  ChatHelper* chat = ChatHelper::share();
  showNode(_messageBadge, chat->unreadCount() > 0);
  showNode(_requestBadge, chat->sizeOfRequest() > 0);
  showFriendCounts();
}

void FriendScene::showFriendCounts() {
  if (_friendCountLabel) setLabelText(_friendCountLabel, std::to_string(FriendsModel::share()->friends().count()));
  if (_friendMaxLabel) setLabelText(_friendMaxLabel, std::to_string(WorldParPrototype::shared().maxfriends));
}

void FriendScene::onFriendRowTouched(int index) {
  const PlayerInfo* buddy = FriendsModel::share()->friends().get(index);
  if (!buddy) return;
  // Must come before make, which fills the popup from the selected friend.
  ChatHelper::share()->setSelectedFriendId(buddy->playerId);
  if (FriendDetailedList* popup = FriendDetailedList::make(this)) {
    addChild(popup, 0, kDetailedListTag);
    popup->show();
  }
}

void FriendScene::onConversationTouched(const LocalMessage& entry) {
  const std::int64_t id = entry.getPlayerId();
  ChatHelper::share()->readBuddy(id);
  ChatHelper::share()->setSelectedFriendId(id);
  manager()->pushSceneWithID(kSceneChat, kTransitionNone);
}

void FriendScene::onClickSearchLook(int index) {
  // The row is passed through ChatHelper, as make takes only a parent and a delegate; this screen
  // is both.
  ChatHelper::share()->setSelectedSearchIndex(index);
  FriendUseEyeConfirm::make(this, this);
}

void FriendScene::onClickedSearch(engine::Node*) {
  // search() takes no argument, so the key is stored first. onClickedSearchMore leaves it alone,
  // so edits made in the box since then do not count there.
  PlayerSearchHelper::share()->setSearchKey(_searchBox ? _searchBox->text() : std::string());
  search();
  reloadCurrent();
  if (_noSearchedPlayer) {
    // The label shows msg_18 as soon as search() returns, whatever it finds; switching to the
    // search tab hides it again.
    setLabelText(_noSearchedPlayer, localizedString("msg_18"));
    _noSearchedPlayer->setVisible(true);
  }
}

void FriendScene::onClickedSearchMore(engine::Node*) {
  search();
  reloadCurrent();
}

void FriendScene::onClickedClose(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

void FriendScene::onClickedInviteFriends(engine::Node*) {
  manager()->replaceSceneWithID(kSceneFBInviteFriends, kTransitionFadeBack);
}

// The result is not used: won or lost, the top scene is popped.
void FriendScene::OnBattleEnd(bool) { manager()->popScene(kTransitionFadeBack); }

engine::ActionBinder::TapHandler FriendScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  using Handler = void (FriendScene::*)(engine::Node*);
  static const std::pair<const char*, Handler> kSelectors[] = {
      {"onClickedClose", &FriendScene::onClickedClose},
      {"onClickedButton", &FriendScene::onClickedButton},
      {"onClickedSearch", &FriendScene::onClickedSearch},
      {"onClickedSearchMore", &FriendScene::onClickedSearchMore},
      {"onClickedInviteFriends", &FriendScene::onClickedInviteFriends},
  };
  // The capture renames `handler` to itself because a structured binding cannot be captured
  // directly before C++20.
  for (const auto& [selector, handler] : kSelectors)
    if (name == selector) return [this, handler = handler](engine::Node* sender) { (this->*handler)(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler FriendScene::bindButton(engine::RefCounted* target, const std::string& name) {
  // Buttons reuse the tap selectors and drop the event argument; an unknown name or another target
  // gives an empty handler.
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool FriendScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The target is checked first, so a name meant for another object never reaches `_members`.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
