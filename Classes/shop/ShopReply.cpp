/*
 * Settles what the player is told when a shop request fails, falling back to one network text
 * wherever no better one exists.
 */
#include "shop/ShopReply.h"

#include "data/L10NPrototype.h"
#include "engine/base/RefCounted.h"
#include "engine/net/HttpResult.h"
#include "net/ScreenServlet.h"
#include "runtime/GameManager.h"

namespace shop_reply {

namespace {

constexpr const char* kNetworkTextKey = "msg_2";

}  // namespace

bool read(const engine::HttpResult& response, Json::Value& reply) {
  GameManager* manager = GameManager::sharedGameManager();
  // Parsed before the check, because a failed check still needs to know whether the body was
  // readable.
  const bool readable = screen_servlet::read(response, reply);
  if (!manager->checkResponse(response)) {
    // The check passes over a delivered body that is not JSON without a word.
    if (response.succeeded() && !readable) manager->showMessageBox(localizedString(kNetworkTextKey));
    return false;
  }
  // The check passed and so said nothing; the unreadable body is reported here.
  if (!readable) manager->showMessageBox(localizedString(kNetworkTextKey));
  return readable;
}

std::string refusalText(const std::string& desc) { return desc.empty() ? localizedString(kNetworkTextKey) : desc; }

void showFailure(engine::RefCounted* payload) {
  GameManager* manager = GameManager::sharedGameManager();
  manager->hideActivityIndicator();
  // A null payload or one of another type ends as empty text, which refusalText turns into the
  // network text.
  auto* text = dynamic_cast<engine::BoxedString*>(payload);
  manager->showMessageBox(refusalText(text ? text->value() : std::string()));
}

}  // namespace shop_reply
