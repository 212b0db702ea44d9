#pragma once

#include <json/value.h>

#include <string>

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/net/HttpCall.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLabel.h"
#include "runtime/ConfirmDialog.h"

namespace engine {
class HttpResult;
class HttpService;
}  // namespace engine

// The rename dialog: the player types a new role name of 2 to 8 characters, or draws a random one from the
// name table, and the dialog spends the rename item on it at the zone's "UseItemServlet". A successful rename
// merges the reply into the player and runs the completed callback on the next frame.
class NickNameInputLayer : public ConfirmDialog, public engine::TextFieldListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/NickNameInputLayer.ccbi";
  static constexpr const char* kNameTable = "NameMap.json";
  static constexpr int kPlaceholderTag = 200;
  static constexpr int kEditBoxPriority = -227;
  static constexpr int kRenameItemId = 100094;
  static constexpr int kShortestName = 2;
  static constexpr int kLongestName = 8;

  // The dialog with both callbacks (either may be null) and auto-remove on; null when the layout does not give
  // one. The caller adds and shows it.
  static NickNameInputLayer* make(CallbackHelper* completed, CallbackHelper* cancel);
  static NickNameInputLayer* create();
  bool init() override;
  NickNameInputLayer();

  // Retained; the one replaced is released.
  void setCompletedCallback(CallbackHelper* cb) { _completedCallback = cb; }
  void setCancellCallback(CallbackHelper* cb) { _cancellCallback = cb; }

  // Sends the name unless a request is pending or the name rule refuses it.
  void confirmClicked(engine::Node* sender);
  void randomNameClicked(engine::Node* sender);
  void cancellClicked(engine::Node* sender);
  void onHttpRequestCompleted(engine::HttpService* client, const engine::HttpResult& response);

  void began(engine::TextField* box) override;
  void ended(engine::TextField* box) override;
  void changed(engine::TextField* box, const std::string& text) override;
  void returned(engine::TextField* box) override;

  const std::string& name() const { return _name; }
  engine::TextField* editBox() const { return _editBox; }
  engine::TextLabel* hintLabel() const { return _hintLabel; }
  bool isRequestPending() const { return _pending.get() != nullptr; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  // 2 to 8 characters: the hint is emptied; otherwise it shows why not.
  bool _checkNameValid(const std::string& name);
  // First, an optional middle and a last part from the name table; empty without the table.
  std::string _createRandomName();
  void setHint(const std::string& text);

  std::string _name;
  Json::Value _nameTable;  // null until first needed
  engine::Retained<CallbackHelper> _completedCallback;
  engine::Retained<CallbackHelper> _cancellCallback;
  engine::Retained<engine::HttpCall> _pending;
  // Not retained: parts of the layout tree.
  engine::TapItem* _confirmButton = nullptr;
  engine::TextLabel* _hintLabel = nullptr;
  engine::TextField* _editBox = nullptr;
  LayoutMembers _ownMembers;
};

class NickNameInputLayerLoader : public NodeLoader<NickNameInputLayerLoader, NickNameInputLayer, engine::LayerBuilder> {
};
