#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "engine/ui/TextField.h"
#include "social/MenuDelegate.h"

class JsonResponse;
class WebSocketDelegate;

// The private chat (scene 34): one conversation with the friend ChatHelper reads, newest at the bottom, with a
// text field, send, and buttons for the friend's lineup (tag 1), a friendly fight (2) and clearing the history
// (3). A message sends itself once it reaches 100 characters.
class ChatScene : public engine::InputLayer,
                  public engine::ActionBinder,
                  public engine::MemberBinder,
                  public engine::LayoutLoaded,
                  public engine::CellSource,
                  public engine::CellListener,
                  public engine::TextFieldListener,
                  public MenuDelegate,
                  public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/FriendMenu_SendMessage.ccbi";
  static constexpr int kLineupTag = 1;
  static constexpr int kFightTag = 2;
  static constexpr int kClearTag = 3;
  static constexpr int kLoadMore = 3;
  static constexpr int kAutoSendCharacters = 100;
  static constexpr int kMaxLength = 250;
  static constexpr int kInputPriority = -227;

  // A new autoreleased scene with the screen, never null.
  static engine::Scene* scene();
  static ChatScene* create();
  ChatScene();

  void onClickedClose(engine::Node* sender);
  void onClickedButton(engine::Node* sender);
  void onClickedSend(engine::Node* sender);
  void editBoxTextChanged(engine::TextField* field, const std::string& text);
  void MenuHandler(int type, int argument) override;

  void SendMessageCallback(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveFriendFight(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveDetailed(WebSocketDelegate* channel, JsonResponse* response);
  // A pushed message, already stored by the social handler: the conversation again.
  void ReceiveMessage(WebSocketDelegate* channel, JsonResponse* response);
  void CleanMessage();
  void CancellCleanMessage() {}
  void OnBattleEnd();

  float getItemHeight(int i);
  engine::CellList* table() const { return _table; }
  engine::TextField* editBox() const { return _editBox; }
  const std::string& typedText() const { return _typed; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSizeAt(engine::CellList* list, int index) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void changed(engine::TextField* field, const std::string& text) override { editBoxTextChanged(field, text); }

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void makeEditBox();
  void makeTable();
  // Sends the typed text to the buddy, or tells that the buddy is no friend any more.
  void send();
  // "msg_5"; the sending road's box also closes the conversation and the screen.
  void notFriends();
  void leaveForNotFriends();
  void clearTyped();

  std::string _typed;
  bool _sending = false;                  // a send waits for its answer
  engine::CellList* _table = nullptr;     // not retained: a child of the layout tree
  engine::TextField* _editBox = nullptr;  // not retained: a child of the layout tree
  // Not retained: parts of the layout tree.
  engine::Node* _editBoxBg = nullptr;
  engine::Node* _tableViewHolder = nullptr;
  engine::Node* _playerLevel = nullptr;
  engine::Node* _playerName = nullptr;
  LayoutMembers _members;
};

class ChatSceneLoader : public NodeLoader<ChatSceneLoader, ChatScene, engine::LayerBuilder> {};
