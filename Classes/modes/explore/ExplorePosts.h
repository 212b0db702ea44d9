#pragma once

#include <json/value.h>

#include <string>

#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"

// The servlet posts the explore screen and its dialogs send themselves: the session's address, the body
// form-encoded after "data=", the request line logged without the session.
namespace explore_posts {

// Sends `body` ("data=" + JSON) to the zone's servlet; the reply goes to callback with target kept alive.
engine::HttpCall* send(const char* servlet, const std::string& body, const std::string& tag, engine::RefCounted* target,
                       engine::HttpCall::Callback callback, bool gzip = false);
// A dialog's reply: the spinner hidden and the envelope checked. False when it is refused or (said in a message
// box) not a JSON object.
bool readDialogReply(const engine::HttpResult& response, Json::Value& reply);

}  // namespace explore_posts
