#pragma once

#include <string>

namespace engine {
class HttpResult;
}

// The end of a claim whose prize is gems the server decides (the red envelope, the refund slots): the reply is
// checked, merged into the player and the gems gained shown as one dropped-item dialog on the running scene.
namespace gem_claim {

// The spinner goes; a failure tells the player the server's text or the network text. True when the reply was
// merged (the gain may be 0; no dialog without the gems row in the item table).
bool finish(const engine::HttpResult& response, const char* eventReason);

}  // namespace gem_claim
