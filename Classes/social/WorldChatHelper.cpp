/*
 * Keeps one shared, bounded list of chat lines in step with the server over the web socket.
 * Requests store their callback and go out; the answers come back to onEnter and onSend, while
 * pushed lines arrive in onRecv through the listener set up by the constructor. All three append
 * to the same list, trim it and then call the stored callback, so a callback already sees the
 * updated list. There is one slot per kind of callback, and a new enter replaces the receiver of
 * the one before.
 */
#include "social/WorldChatHelper.h"

#include <utility>

#include "data/User.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "social/SocialJson.h"
#include "social/SocialNames.h"

namespace {

const Json::Value& dataOf(JsonResponse* response) {
  return response ? response->getData() : Json::Value::nullSingleton();
}

WorldChatHelper* sharedHelper = nullptr;

// A missing response counts as failure with code -1, so the handlers need no null check of their
// own for it.
int codeOf(JsonResponse* response) { return response ? response->getErrCode() : -1; }

std::string textOf(JsonResponse* response) { return response ? response->getErrMsg() : std::string(); }

}  // namespace

WorldChatHelper* WorldChatHelper::share() {
  // Its own reference is released only by purgeShared: it lives as long as the process.
  if (!sharedHelper) sharedHelper = new WorldChatHelper();
  return sharedHelper;
}

void WorldChatHelper::purgeShared() {
  // The pointer is cleared first, so a share() from here on makes a new helper and does not return
  // the one being released.
  WorldChatHelper* helper = std::exchange(sharedHelper, nullptr);
  if (!helper) return;
  // The channel's listener retains it: it goes first.
  WebSocketDelegate::share()->unlisten(social_message::kWorldChatPush, helper, &WorldChatHelper::onRecv);
  helper->release();
}

WorldChatHelper::WorldChatHelper() {
  WebSocketDelegate::share()->listen(social_message::kWorldChatPush, this, &WorldChatHelper::onRecv);
}

WorldChatHelper::~WorldChatHelper() {
  WebSocketDelegate::share()->unlisten(social_message::kWorldChatPush, this, &WorldChatHelper::onRecv);
}

void WorldChatHelper::enter(EnterCallback onEnter, ReceiveCallback onReceive) {
  _onEnter = std::move(onEnter);
  _onReceive = std::move(onReceive);
  Json::Value data(Json::objectValue);
  // The last line is the newest, so its date marks where the kept history ends. An empty list
  // sends no date.
  if (!_lines.empty()) data["date"] = Json::Int64(_lines.back()->date);
  JsonRequest* request = JsonRequest::create();
  request->setType(social_message::kWorldChatIn);
  request->setData(data);
  request->setCodec(1);
  request->setResponseCallback(this, &WorldChatHelper::onEnter);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void WorldChatHelper::send(const std::string& text, SendCallback onSend) {
  _onSend = std::move(onSend);
  Json::Value data(Json::objectValue);
  data["message"] = text;
  JsonRequest* request = JsonRequest::create();
  request->setType(social_message::kWorldChatSend);
  request->setData(data);
  request->setCodec(1);
  request->setResponseCallback(this, &WorldChatHelper::onSend);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void WorldChatHelper::leave() {
  // The callbacks go before the request does, so an answer still on its way updates the list but
  // calls nobody.
  _onEnter = nullptr;
  _onSend = nullptr;
  _onReceive = nullptr;
  JsonRequest* request = JsonRequest::create();
  request->setType(social_message::kWorldChatOut);
  request->setData(Json::Value(Json::objectValue));
  request->setResponseCallback([](WebSocketDelegate*, JsonResponse*) {});
  WebSocketDelegate::share()->sendJsonRequest(request);
}

// The pointer belongs to the list and is good until a trim or clear() drops that line.
const WorldMessage* WorldChatHelper::get(int i) const {
  return i >= 0 && i < size() ? _lines[static_cast<std::size_t>(i)].get() : nullptr;
}

void WorldChatHelper::clear() {
  _lines.clear();
  _onEnter = nullptr;
  _onSend = nullptr;
  _onReceive = nullptr;
}

void WorldChatHelper::append(const WorldMessage& line) { _lines.push_back(std::make_unique<WorldMessage>(line)); }

void WorldChatHelper::onEnter(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value& rows = dataOf(response)["messages"];
  // A failed or empty answer leaves the list alone, but the callback below still runs with its
  // code. For three rows the loop visits 2, 1, 0, which appends the oldest first.
  if (codeOf(response) == 0 && rows.isArray() && !rows.empty()) {
    // The answer lists the newest first; the list keeps the oldest first.
    for (Json::ArrayIndex i = rows.size(); i-- > 0;) {
      WorldMessage line;
      line.loadFromJson(rows[i]);
      append(line);
    }
    trimMessages();
  }
  // A copy: the callback may enter again or leave.
  if (EnterCallback done = _onEnter) done(codeOf(response), textOf(response));
}

void WorldChatHelper::onSend(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value& data = dataOf(response);
  if (codeOf(response) == 0) {
    WorldMessage line;
    line.fromId = User::Self()->roleId;
    line.fromName = User::Self()->roleName;
    social_json::readText(data, "message", line.message);
    // When the answer carries no text, the line takes it from the request that was sent.
    if (line.message.empty()) {
      JsonRequest* request = response ? response->getRequest() : nullptr;
      if (request) social_json::readText(request->getData(), "message", line.message);
    }
    social_json::readInt64(data, "date", line.date);
    append(line);
    trimMessages();
  }
  // The item values stay 0 if the answer lacks them. They are read and passed on for failures as
  // well.
  int itemId = 0;
  int itemCount = 0;
  social_json::readInt(data, "item_id", itemId);
  social_json::readInt(data, "item_num", itemCount);
  if (SendCallback done = _onSend) done(codeOf(response), textOf(response), itemId, itemCount);
}

void WorldChatHelper::onRecv(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value& rows = dataOf(response)["messages"];
  const std::size_t before = _lines.size();
  if (rows.isArray())
    for (const Json::Value& row : rows) {
      WorldMessage line;
      line.loadFromJson(row);
      append(line);
    }
  std::vector<const WorldMessage*> fresh;
  // Each message has its own allocation, so these pointers survive the vector growing; just
  // trimming can end them.
  for (std::size_t i = before; i < _lines.size(); ++i) fresh.push_back(_lines[i].get());
  if (!_lines.empty()) {
    // The new lines are the newest: when the trim takes some of them, hand over only those kept.
    const std::size_t dropped = _lines.size() > kMaxLines ? _lines.size() - kMaxLines : 0;
    trimMessages();
    // With 50 lines kept and 230 arriving, the size is 280 and 80 are dropped: the 50 old ones and
    // the first 30 new ones. Those 30 pointers are erased here, leaving 200. With 195 kept and 10
    // arriving, 5 old lines go and all the new ones are handed over.
    if (dropped > before) fresh.erase(fresh.begin(), fresh.begin() + static_cast<long>(dropped - before));
  }
  // The receiver is called even when the push brought no lines, with an empty list.
  if (ReceiveCallback done = _onReceive) done(fresh);
}

void WorldChatHelper::trimMessages() {
  if (_lines.size() <= kMaxLines) return;
  _lines.erase(_lines.begin(), _lines.begin() + static_cast<long>(_lines.size() - kMaxLines));
}
