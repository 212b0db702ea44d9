#pragma once

#include <json/value.h>

#include <string>

namespace engine {
class HttpResult;
class RefCounted;
}  // namespace engine

// How the shop's screens read the replies of their own posts, so each ends in success, the server's text or
// the network text.
namespace shop_reply {

// The shared reply check, then the body as a JSON object; a delivered body that is not one tells the player the
// network text. False when the caller has nothing to merge.
bool read(const engine::HttpResult& response, Json::Value& reply);
// The server's text, or the network text when the server gave none.
std::string refusalText(const std::string& desc);
// A model's failure notification: the spinner goes and the payload's text (a string object) shows.
void showFailure(engine::RefCounted* payload);

}  // namespace shop_reply
