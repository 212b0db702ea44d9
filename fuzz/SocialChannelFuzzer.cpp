// Frames of the zone channel as the social side reads them: the social sync's answer, the follow, unfollow,
// ignore and lineup answers, the pushed messages and fan changes ("CSN_*"), world chat lines and the answers to
// entering and sending in it, a player search's answer; over the message store on a real SQLite file. The first
// byte says the frame's kind (bit 0: binary) and which request waits for it under id 7 (bits 1-2: none, the
// world chat's entry, a world chat line, a player search); the rest is the frame.
#include <json/value.h>

#include <string>
#include <vector>

#include "data/SqliteEntity.h"
#include "engine/services/Files.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ZoneChannel.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "social/FriendsModel.h"
#include "social/MessageModel.h"
#include "social/PlayerSearchHelper.h"
#include "social/SocialHandler.h"
#include "social/WorldChatHelper.h"
#include "social/WorldMessage.h"

namespace {

constexpr int kRequestId = 7;
constexpr std::int64_t kOwnId = 7;

// Reads what the social side keeps, as its screens would.
void readBack() {
  MessageModel* store = MessageModel::share();
  for (int i = 0; i < store->sizeOfLocalMessageCatalog(); ++i) store->getLocalMessage(i);
  for (int i = 0; i < store->sizeOfMessage(); ++i) fuzzing::require(store->getMessage(i) != nullptr);
  WorldChatHelper* chat = WorldChatHelper::share();
  fuzzing::require(chat->size() <= static_cast<int>(WorldChatHelper::kMaxLines));
  for (int i = 0; i < chat->size(); ++i) fuzzing::require(chat->get(i) != nullptr);
  PlayerSearchHelper* search = PlayerSearchHelper::share();
  for (int i = 0; i < search->sizeOfSearchPlayers(); ++i) search->getSearchPlayerByIndex(i);
}

// Sends the request the input's bits name under the id the input may answer.
void awaitReply(int which) {
  JsonRequest::packet_id = kRequestId;
  switch (which) {
    case 1:
      WorldChatHelper::share()->enter([](int, const std::string&) {},
                                      [](const std::vector<const WorldMessage*>& lines) {
                                        for (const WorldMessage* line : lines) fuzzing::require(line != nullptr);
                                      });
      break;
    case 2:
      WorldChatHelper::share()->send("hello", [](int, const std::string&, int, int) {});
      break;
    case 3: {
      PlayerSearchHelper* search = PlayerSearchHelper::share();
      search->setSearchKey("lv10");
      if (JsonRequest* request = search->createSearchRequest()) {
        request->setCodec(1);
        WebSocketDelegate::share()->sendJsonRequest(request);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  engine::Files::shared().setWritablePath(fuzzing::scratchDir());
  SqliteEntity::share()->open();
  SqliteEntity::table()->init();
  SqliteEntity::imageTable()->init();
  SqliteEntity::setPlayerArea(1, kOwnId);
  MessageModel::share()->setOwnPlayerId(kOwnId);
  fuzzing::installZoneChannel();
  SocialHandler::share();
  WorldChatHelper::share();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  WebSocketDelegate* ws = WebSocketDelegate::share();
  fuzzing::ensureOpen(ws, R"({"server_time":5,"player_id":7})");
  awaitReply((data[0] >> 1) & 3);
  fuzzing::deliverFrame(std::vector<std::uint8_t>(data + 1, data + size), data[0] & 1);
  readBack();
  return 0;
}
