#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "engine/ui/TextField.h"
#include "runtime/DialogLayer.h"

class JsonResponse;
class WebSocketDelegate;
class WorldMessageLayer;

// The world chat window: the held lines (oldest at the top), the player's banner notices, the typed line and
// the chat items left. Touching another player's line opens that player's card (lineup, follow). Closing and
// sending are the opener's: it installs both delegates.
class WorldChatLayer : public DialogLayer,
                       public engine::ActionBinder,
                       public engine::MemberBinder,
                       public engine::TextFieldListener,
                       public engine::CellSource,
                       public engine::CellListener,
                       public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/WorldMessageMenu_CheckMessage.ccbi";
  static constexpr int kInputTag = 1;
  static constexpr int kInputPriority = -9999;
  static constexpr int kInputLength = 128;
  static constexpr float kInputFontSize = 32;

  using CloseDelegate = std::function<void(WorldChatLayer*)>;
  using SendDelegate = std::function<void(WorldChatLayer*, const std::string&)>;

  // Null when the layout cannot be read.
  static WorldChatLayer* make();
  static WorldChatLayer* create();
  WorldChatLayer();

  void setCloseDelegate(CloseDelegate d) { _close = std::move(d); }
  void setSendMsgDelegate(SendDelegate d) { _send = std::move(d); }

  void sendMessage(engine::Node* sender);
  void onClickedClose(engine::Node* sender);
  // The lines again, the newest scrolled into view.
  void updateTableView();
  void clearInputField();
  // The count of chat items held.
  void updateItemUI();
  void onRecvNewMsg() { updateTableView(); }
  void onRecvNoticeMsg();

  // Touching a line of another player asks for its name and level.
  void onLineTouched(int index);
  void ReceiveRoleInfo(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveDetailed(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveFollow(WebSocketDelegate* channel, JsonResponse* response);

  const std::string& typedText() const { return _typed; }
  engine::TextField* inputField() const { return _input; }
  engine::CellList* table() const { return _table; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void changed(engine::TextField* field, const std::string& text) override;

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void makeTable();
  void makeInput();
  // The card of the sender just asked about.
  void showPlayerCard();
  void askLineup(int type);
  engine::Node* host();

  CloseDelegate _close;
  SendDelegate _send;
  std::string _typed;
  std::int64_t _senderId = 0;
  std::string _senderName;
  int _senderLevel = 0;
  engine::CellList* _table = nullptr;   // not retained: a child of the layout tree
  engine::TextField* _input = nullptr;  // not retained: a child of the layout tree
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewLayer = nullptr;
  engine::Node* _inputFrame = nullptr;
  WorldMessageLayer* _worldMessageLayer = nullptr;
  engine::Node* _chatItemNumber = nullptr;
  LayoutMembers _members;
};

class WorldChatLayerLoader : public NodeLoader<WorldChatLayerLoader, WorldChatLayer, engine::LayerBuilder> {};
