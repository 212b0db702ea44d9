#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextField.h"
#include "social/FriendTableViewDelegate.h"
#include "social/LocalMessage.h"
#include "social/MenuDelegate.h"
#include "social/MessageTableViewDelegate.h"
#include "social/RequestTableViewDelegate.h"
#include "social/SearchTableViewDelegate.h"

class JsonResponse;
class WebSocketDelegate;

// The friends screen (scene 33): four tabs over the process-wide social models: the conversations (1), the
// mutual friends (2), the player search (3) and the friend requests (4). From it the player accepts or
// ignores requests, asks for friendship, removes friends, fights them, opens a chat and looks at lineups. It
// talks to the server only over the channel; every request shows the spinner until its answer.
class FriendScene : public engine::InputLayer,
                    public engine::ActionBinder,
                    public engine::MemberBinder,
                    public engine::LayoutLoaded,
                    public engine::TextFieldListener,
                    public MenuDelegate,
                    public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/FriendMenu.ccbi";
  static constexpr int kTabs = 4;
  enum Tab { kConversations = 1, kFriends = 2, kSearch = 3, kRequests = 4 };
  static constexpr int kDetailedListTag = 101;
  static constexpr int kDeleteConfirmTag = 102;
  static constexpr int kSearchBoxLength = 10;
  static constexpr int kSearchBoxPriority = -227;

  // A new autoreleased scene with the screen, never null.
  static engine::Scene* scene();
  static FriendScene* create();
  FriendScene();

  // Selectors.
  void onClickedClose(engine::Node* sender);
  void onClickedButton(engine::Node* sender);
  void onClickedSearch(engine::Node* sender);
  void onClickedSearchMore(engine::Node* sender);
  void onClickedInviteFriends(engine::Node* sender);
  // Rows.
  void onClickMessageAgree(const LocalMessage& entry);
  void onClickMessageIgnore(const LocalMessage& entry);
  void onClickSearchMakeFriend(int index);
  void onClickSearchLook(int index);
  void onFriendRowTouched(int index);
  void onConversationTouched(const LocalMessage& entry);

  void MenuHandler(int action, int argument) override;

  // Answers.
  void ReceiveFollow(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveUnFan(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveUnFollow(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveFriendFight(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveDetailed(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveSearch(WebSocketDelegate* channel, JsonResponse* response);
  // A pushed message (after the social handler stored it): the current table again.
  void ReceiveMessage(WebSocketDelegate* channel, JsonResponse* response);

  // The refresh every second: fights left, badges and the friend count.
  void updateUI(float dt);
  void switchTable(int tab);
  void search();
  void OnBattleEnd(bool won);

  int currentTab() const { return _currentTab; }
  engine::CellList* table(int tab) const;
  engine::TextField* searchBox() const { return _searchBox; }

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void makeSearchBox();
  void makeTables();
  // The search node, the fights-left node, the more-results button and the tab look for the current tab.
  void applyTabLook(int pressed);
  void reloadCurrent();
  // Shows the more-results button only with results, the fights-left node only without.
  void showSearchState();
  // The number of mutual friends and the cap.
  void showFriendCounts();
  void sendFollow(std::int64_t id);
  void sendLineup(std::int64_t id, int type);
  void closeChild(int tag);

  MessageTableViewDelegate _messageSource;
  FriendTableViewDelegate _friendSource;
  SearchTableViewDelegate _searchSource;
  RequestTableViewDelegate _requestSource;
  std::array<engine::Retained<engine::CellList>, kTabs> _tables;
  engine::TextField* _searchBox = nullptr;  // not retained: a child of the layout tree
  int _currentTab = kConversations;
  int _shownFightCount = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _closeButton = nullptr;
  engine::Node* _tableViewHolder = nullptr;
  engine::Node* _searchTableViewHolder = nullptr;
  engine::Node* _fightResidualCount = nullptr;
  engine::Node* _searchNode = nullptr;
  engine::Node* _title = nullptr;
  engine::Node* _editBoxBg = nullptr;
  engine::Node* _noSearchedPlayer = nullptr;
  engine::Node* _bottomButtonMenu = nullptr;
  engine::Node* _fightNumNode = nullptr;
  engine::Node* _messageBadge = nullptr;
  engine::Node* _requestBadge = nullptr;
  std::array<engine::TapItem*, kTabs> _tableToolbars{};
  engine::Node* _inviteFriendsButton = nullptr;
  engine::Node* _friendCountLabel = nullptr;
  engine::Node* _friendMaxLabel = nullptr;
  LayoutMembers _members;
};

class FriendSceneLoader : public NodeLoader<FriendSceneLoader, FriendScene, engine::LayerBuilder> {};
