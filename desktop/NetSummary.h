#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace desktop {

// Short labels of the traffic the host watches: names and result codes only, never bodies, so nothing
// secret can reach the transcript through them.

// "POST /zone/1/RoleBaseServlet type 2", "POST /json CSQ_PlatGameData", "GET /res/version.txt".
std::string describeHttpRequest(const engine::HttpRequestData& request);
// What a script waits on: the platform message type, else the last segment of the path ("PlatLoginServlet").
std::string httpRequestName(const engine::HttpRequestData& request);
// "200, code 0" (servlet envelope), "200, error 11" (platform envelope), "404", "failed: …", "200, 12 bytes".
std::string describeHttpResult(const engine::HttpReply& reply);

// One WebSocket message as far as the transcript cares.
struct WsFrame {
  bool json = false;  // a JSON object (binary frames are inflated first)
  std::string type;
  int id = 0;                // 0 when absent
  std::optional<int> error;  // outer "error"."code"
  std::optional<int> code;   // inner "data"."errorCode"."code"
  std::size_t bytes = 0;
};
WsFrame readWsFrame(const std::vector<std::uint8_t>& bytes, bool binary);
// "CSQ_Init #1", "CSA_Init #1, error 5", "CSA_EnterGame #7, code 0", "CSN_Role", "not JSON (12 bytes)".
std::string describeWsFrame(const WsFrame& frame);

}  // namespace desktop
