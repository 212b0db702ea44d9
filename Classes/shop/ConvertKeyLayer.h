#pragma once

#include <json/value.h>

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/TextField.h"
#include "runtime/DialogLayer.h"

namespace engine {
class HttpService;
class HttpResult;
}  // namespace engine

// The gift-code dialog: the player types a code and confirms; the server refuses it with its text or grants
// its rewards, which show one after another. The dialog stays open for another code; back removes it.
class ConvertKeyLayer : public DialogLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers,
                        public engine::TextFieldListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_ConvertCDKey.ccbi";
  static constexpr const char* kServlet = "GiftCodeServlet";
  static constexpr int kMaxLength = 128;
  static constexpr int kEditBoxTag = 1;
  static constexpr int kEditBoxPriority = -9999;
  static constexpr float kFontSize = 32;

  static ConvertKeyLayer* createLayer();
  static ConvertKeyLayer* create();
  ConvertKeyLayer();

  // Sends whatever is typed, the empty code too, with the spinner over the dialog's parent.
  void requestConvertKey();
  void recv(engine::HttpService* client, const engine::HttpResult& response);
  void confirmClicked(engine::Node* sender, int events);
  void backClicked(engine::Node* sender, int events);

  engine::TextField* editBox() const { return _editBox; }
  const std::string& text() const { return _text; }
  const Json::Value& lastReply() const { return _lastReply; }

  void editBoxEditingDidBegin(engine::TextField*) {}
  void editBoxEditingDidEnd(engine::TextField*) {}
  void editBoxTextChanged(engine::TextField* box, const std::string& text);
  void editBoxReturn(engine::TextField*) {}
  void began(engine::TextField* box) override { editBoxEditingDidBegin(box); }
  void ended(engine::TextField* box) override { editBoxEditingDidEnd(box); }
  void changed(engine::TextField* box, const std::string& text) override { editBoxTextChanged(box, text); }
  void returned(engine::TextField* box) override { editBoxReturn(box); }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::NinePatch* _inputFrame = nullptr;  // not retained: the edit box's background once loaded
  engine::TextField* _editBox = nullptr;     // not retained: a child of the frame's former parent
  std::string _text;
  Json::Value _lastReply;
  LayoutMembers _members;
};

class ConvertKeyLayerLoader : public NodeLoader<ConvertKeyLayerLoader, ConvertKeyLayer, engine::LayerBuilder> {};
