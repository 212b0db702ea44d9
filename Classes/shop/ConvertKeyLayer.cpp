/*
 * Runs the gift-code dialog from typing to reward. Once the layout has loaded, its frame is
 * replaced by a text field whose changes are copied to _text. Confirming posts that text and puts
 * up the spinner; recv takes the spinner down, merges the reply into the user and then shows
 * either the refusal or the dropped items, one dialog after another.
 */
#include "shop/ConvertKeyLayer.h"

#include "base/LayoutActions.h"
#include "base/LoadCCB.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResult.h"
#include "engine/scene/Stage.h"
#include "net/ScreenServlet.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/SequentialUIPlayer.h"

namespace {

const char kLogTag[] = "game";
// The body is left out of the trace ("%.0s"): it holds the code.
const char kRequestTrace[] = "===> GiftCode request: %s%.0s";

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

ConvertKeyLayer* ConvertKeyLayer::create() { return engine::makeAutoreleased<ConvertKeyLayer>(); }

ConvertKeyLayer::ConvertKeyLayer() { _members.add("_inputFrame", &_inputFrame); }

ConvertKeyLayer* ConvertKeyLayer::createLayer() {
  return dynamic_cast<ConvertKeyLayer*>(loadCCB(kLayout, "ConvertKeyLayer", ConvertKeyLayerLoader::loader()));
}

void ConvertKeyLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // Without the frame or its parent there is no place for the field, and _editBox stays null.
  if (!requireNode<engine::NinePatch>(_inputFrame)) return;
  engine::Node* parent = _inputFrame->parent();
  if (!requireNode<engine::Node>(parent)) return;
  // Position and size are read while the frame is still in place; the field takes them over.
  const engine::Point position = _inputFrame->position();
  const engine::Size size = _inputFrame->contentSize();
  // Holds the frame while it has no parent: removing it may drop the last other reference, and it
  // is still needed as the field's background.
  engine::Retained<engine::NinePatch> frame(_inputFrame);
  _inputFrame->removeFromParent(false);
  _editBox = engine::TextField::create(size, _inputFrame);
  if (!_editBox) return;
  _editBox->setPosition(position);
  _editBox->setFontSize(kFontSize);
  _editBox->setFontColor(engine::Rgb::White);
  _editBox->setReturnKey(engine::ReturnKey::Done);
  _editBox->setInputMode(engine::InputMode::SingleLine);
  _editBox->setListener(this);
  _editBox->setTouchPriority(kEditBoxPriority);
  _editBox->setTag(kEditBoxTag);
  _editBox->setMaxLength(kMaxLength);
  // Added to the frame's former parent, because the saved position is in that node's coordinates.
  parent->addChild(_editBox);
}

// The request sends this copy and doesn't read the field, so each change has to arrive here.
void ConvertKeyLayer::editBoxTextChanged(engine::TextField*, const std::string& text) { _text = text; }

void ConvertKeyLayer::requestConvertKey() {
  Json::Value request(Json::objectValue);
  request["code"] = _text;
  screen_servlet::post(
      kServlet, kServlet, screen_servlet::body(request), false, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); },
      kRequestTrace);
  // The spinner falls back to the dialog itself when it has no parent.
  manager()->showActivityIndicator(parent() ? parent() : this);
}

void ConvertKeyLayer::recv(engine::HttpService*, const engine::HttpResult& response) {
  // Keeps the dialog alive to the end of this method, even if a call below lets go of it.
  engine::Retained<ConvertKeyLayer> keep(this);
  // Comes before the checks, so that an early return can't leave the spinner up.
  manager()->hideActivityIndicator();
  if (!manager()->checkResponse(response)) return;
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "===> GiftCode result: %s", response.bodyText().c_str());
  Json::Value reply;
  if (!screen_servlet::read(response, reply)) return;
  // Stored before the result code is looked at, so lastReply gives refusals too.
  _lastReply = reply;
  // Merged whatever its code; a gift is no event of the game-event bus.
  User::Self()->LoadFromJson(reply);
  // Any code but 0 is a refusal: the server's text is shown and no drop is read.
  if (screen_servlet::code(reply) != 0) {
    manager()->showMessageBox(screen_servlet::desc(reply));
    return;
  }
  if (!reply.isMember("drop")) return;
  PvEServerResponse::ItemList items = PvEServerResponse(reply).getItemsFromJson(reply["drop"], true);
  engine::Scene* running = engine::Stage::shared().running();
  // With nothing granted or no scene running, no player is created.
  if (items.empty() || !running) return;
  auto* queue = new SequentialUIPlayer(running, nullptr);
  // An item whose dialog can't be made is left out and the others still show.
  for (const auto& [item, count] : items)
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) queue->add(dialog);
  queue->show(0);
}

void ConvertKeyLayer::confirmClicked(engine::Node*, int) { requestConvertKey(); }

void ConvertKeyLayer::backClicked(engine::Node*, int) {
  // Removal may release the last reference while this method is still running, so one is held
  // until it returns.
  engine::Retained<ConvertKeyLayer> keep(this);
  removeFromParent(true);
}

engine::ActionBinder::TapHandler ConvertKeyLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // Taps reuse the button handlers, so both kinds of binding know the same names.
  return tapHandlerOf(bindButton(target, name));
}

engine::ActionBinder::ButtonHandler ConvertKeyLayer::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender, int events) { confirmClicked(sender, events); };
  if (name == "backClicked") return [this](engine::Node* sender, int events) { backClicked(sender, events); };
  return {};
}

bool ConvertKeyLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
