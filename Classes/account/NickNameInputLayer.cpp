/*
 * Runs a dialog for choosing a new role name, from the first random suggestion to the server's
 * answer. Typed text and random draws both end up in one stored name, which is what gets checked
 * and sent; the edit box only displays or edits it. Confirming posts that name as an item use and
 * holds the request until the reply, which blocks a second send. A refused name or an error reply
 * leaves the dialog open with a hint, while success updates the player before the callback is
 * scheduled. The layout has to be loaded first, since that step creates the edit box and draws the
 * first name.
 */
#include "account/NickNameInputLayer.h"

#include <json/json.h>

#include <vector>

#include "account/EditBoxUtil.h"
#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "net/ServletForm.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"

namespace {

const char kLogTag[] = "game";
const char kEventReason[] = "修改昵称";

// One text of a name-table list, drawn; empty for a missing or empty list or an element that is no text.
std::string draw(const Json::Value& table, const char* list) {
  long r = engine::Random::shared().next31();
  const Json::Value& parts = table[list];
  // An empty list has to leave here, because the remainder below would divide by zero. With 5
  // entries and a drawn 13, the index is 13 % 5 = 3, the fourth entry.
  if (!parts.isArray() || parts.empty()) return {};
  const Json::Value& part = parts[static_cast<Json::ArrayIndex>(r % static_cast<long>(parts.size()))];
  return part.isString() ? part.asString() : std::string();
}

// The reply's "errorCode" members; a member of the wrong type counts as absent (code 0).
int replyCode(const Json::Value& reply) {
  const Json::Value& error = reply["errorCode"];
  // The object test comes first because looking up a key is only valid on an object or null value.
  return error.isObject() && error["code"].isInt() ? error["code"].asInt() : 0;
}

std::string replyDesc(const Json::Value& reply) {
  const Json::Value& error = reply["errorCode"];
  return error.isObject() && error["desc"].isString() ? error["desc"].asString() : std::string();
}

}  // namespace

NickNameInputLayer* NickNameInputLayer::make(CallbackHelper* completed, CallbackHelper* cancel) {
  // The cast gives null when the layout's root is of another type, so the setters below run only
  // on a real dialog.
  auto* layer = dynamic_cast<NickNameInputLayer*>(loadCCB(kLayout));
  if (!layer) return nullptr;
  layer->setCompletedCallback(completed);
  layer->setCancellCallback(cancel);
  layer->setAutoRemoveFromParentUponConfirm(true);
  return layer;
}

NickNameInputLayer* NickNameInputLayer::create() { return engine::makeAutoreleased<NickNameInputLayer>(); }

NickNameInputLayer::NickNameInputLayer() {
  // Registers the field's address under its layout name; bindMember fills the field through this
  // entry while the layout is read.
  _ownMembers.add("_confirmButton", &_confirmButton);
  _ownMembers.add("_hintLabel", &_hintLabel);
}

bool NickNameInputLayer::init() {
  if (!ConfirmDialog::init()) return false;
  _name.clear();
  _pending.reset();
  return true;
}

void NickNameInputLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  ConfirmDialog::onLayoutLoaded(node, builder);
  setHint("");
  _editBox = editbox_util::replacePlaceholder(childByTag(kPlaceholderTag), this, kEditBoxPriority, this);
  if (_editBox) _editBox->setInputMode(engine::InputMode::SingleLine);
  // Runs after the edit box is in place, so the first suggestion is visible as well as stored.
  randomNameClicked(nullptr);
}

void NickNameInputLayer::setHint(const std::string& text) {
  if (_hintLabel) _hintLabel->setText(text);
}

bool NickNameInputLayer::_checkNameValid(const std::string& name) {
  // Both limits are inclusive and count characters, not bytes: a name of three Chinese characters
  // takes 9 bytes in UTF-8 but has length 3 and passes, while lengths 1 and 9 are refused.
  int length = utf8_strlen(name.c_str());
  if (length < kShortestName) {
    setHint(localizedString("error12"));
    return false;
  }
  if (length > kLongestName) {
    setHint(localizedString("error13"));
    return false;
  }
  setHint("");
  return true;
}

std::string NickNameInputLayer::_createRandomName() {
  if (_nameTable.isNull() && (!loadJsonFile(kNameTable, _nameTable) || !_nameTable.isObject())) {
    // Back to null, so that the next draw tries the file again instead of using a value that is no
    // object.
    _nameTable = Json::Value();
    return {};
  }
  std::string name = draw(_nameTable, "first");
  // An even number asks for a middle part, about half of the draws; a table without that list
  // gives just first and last.
  bool withMiddle = engine::Random::shared().next31() % 2 == 0;
  if (withMiddle && _nameTable.isMember("middle")) name += draw(_nameTable, "middle");
  name += draw(_nameTable, "last");
  return name;
}

void NickNameInputLayer::randomNameClicked(engine::Node*) {
  _name = _createRandomName();
  if (_editBox) _editBox->setText(_name);
  // A drawn name gets no exemption from the length rule: without the table the name is empty, and
  // the too-short hint appears.
  _checkNameValid(_name);
}

void NickNameInputLayer::confirmClicked(engine::Node*) {
  // A second tap during a request would spend another item. The name is checked again because
  // typing changes it without a check.
  if (_pending || !_checkNameValid(_name)) return;
  setHint("");
  Json::Value request(Json::objectValue);
  request["id"] = kRenameItemId;
  request["num"] = 1;
  request["userName"] = _name;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  const std::string body = "data=" + Json::writeString(writer, request);
  const std::string address = HttpHost::Host()->make(servlet::kUseItemServlet, true);

  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(address);
  call->setMethod(engine::HttpMethod::Post);
  call->setTag("use" + std::to_string(kRenameItemId));
  call->setBody(servletform::encodeBody(body));
  call->setCallback(this, [this](engine::HttpService* client, const engine::HttpResult& response) {
    onHttpRequestCompleted(client, response);
  });
  // The address carries the session: only its redacted form is logged.
  engine::Log::logf(engine::LogLevel::Info, kLogTag, "%s&%s", engine::Log::redactUrl(address).c_str(), body.c_str());
  _pending = call;
  engine::HttpService::shared().send(call);
  GameManager::sharedGameManager()->showActivityIndicator(this);
}

void NickNameInputLayer::onHttpRequestCompleted(engine::HttpService*, const engine::HttpResult& response) {
  engine::Retained<engine::Node> keep(this);  // removal below may drop the last other reference
  // Cleared before the early returns below, so a failed attempt can be confirmed again.
  _pending.reset();
  GameManager* manager = GameManager::sharedGameManager();
  manager->hideActivityIndicator();
  if (!manager->checkResponse(response)) return;
  std::vector<char> bytes(response.body().begin(), response.body().end());
  Json::Value reply;
  if (!readJsonData(&bytes, reply) || !reply.isObject()) return;
  if (replyCode(reply) != 0) {
    setHint(replyDesc(reply));
    return;
  }
  // Gets the reply before it is loaded into the player on the next line.
  GameEventManager::shared()->checkUserData(reply, kEventReason);
  User::Self()->LoadFromJson(reply);
  if (_completedCallback) {
    _completedCallback->scheduleOnce();
    // Dropped once scheduled, so this dialog cannot schedule it twice.
    _completedCallback.reset();
  }
  if (autoRemovesFromParent()) removeFromParent(true);
}

void NickNameInputLayer::cancellClicked(engine::Node*) {
  engine::Retained<engine::Node> keep(this);
  if (_cancellCallback) {
    _cancellCallback->scheduleOnce();
    _cancellCallback.reset();
  }
  onComplete();
  // Unlike the successful rename, cancelling removes the dialog whatever the auto-remove setting.
  removeFromParent(true);
}

void NickNameInputLayer::began(engine::TextField* box) {
  setHint("");
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "editBox %p DidBegin !", static_cast<void*>(box));
}

void NickNameInputLayer::ended(engine::TextField* box) {
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "editBox %p DidEnd !", static_cast<void*>(box));
}

void NickNameInputLayer::changed(engine::TextField* box, const std::string& text) {
  // Stored unchecked, so a half-typed name raises no hint; the check waits for returned or
  // confirmClicked.
  _name = text;
  engine::Log::logf(engine::LogLevel::Debug, kLogTag, "editBox %p TextChanged, text: %s ", static_cast<void*>(box),
                    text.c_str());
}

void NickNameInputLayer::returned(engine::TextField*) { _checkNameValid(_name); }

engine::ActionBinder::TapHandler NickNameInputLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are matched for this dialog's own layout only; another target gets an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "randomNameClicked") return [this](engine::Node* sender) { randomNameClicked(sender); };
  if (name == "cancellClicked") return [this](engine::Node* sender) { cancellClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler NickNameInputLayer::bindButton(engine::RefCounted*, const std::string&) {
  return {};
}

bool NickNameInputLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The target test short-circuits, so a node meant for another object never lands in these
  // fields.
  return target == static_cast<engine::RefCounted*>(this) && _ownMembers.bind(name, node);
}
