#pragma once

#include <functional>
#include <vector>

#include "data/Card.h"

namespace engine {
class HttpResult;
class Node;
class RefCounted;
}  // namespace engine

// The save of a whole line-up ("ChangeFormationServlet"), posted by the formation screen itself: the spinner
// on the screen until the reply, the server's text on a refusal, the reply merged into the player on success.
class FormationSaveRequest {
 public:
  // The HTTP service holds the screen until the reply; saved runs after a merged success only.
  static void send(engine::Node* screen, const std::vector<Card>& cards, std::function<void()> saved);
  // False after a failure (shown, or nothing for an unreadable body); true once the reply is merged.
  static bool handleReply(const engine::HttpResult& response);
};
