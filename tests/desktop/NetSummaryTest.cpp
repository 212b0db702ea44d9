/*
 * Holds tables of cases for the one-line labels given to HTTP requests, HTTP results and WebSocket
 * frames. Small helpers build the engine's values from text, and each test compares the full
 * label, so a change in wording shows up here. Besides normal traffic, the tables feed in bodies
 * that are malformed, oddly typed or nested 5000 levels deep, which must still yield a plain
 * label.
 */
#include "desktop/NetSummary.h"

#include <gtest/gtest.h>

#include "engine/services/Codec.h"

using namespace desktop;

namespace {

engine::HttpRequestData request(engine::HttpMethod method, const std::string& url, const std::string& body = {}) {
  engine::HttpRequestData r;
  r.method = method;
  r.url = url;
  r.body.assign(body.begin(), body.end());
  return r;
}

// The cases use code -1 for a request that got no HTTP answer; the error text then gives the
// reason, or "no answer" stands in when it is empty.
engine::HttpReply reply(int code, const std::string& body, const std::string& error = {}) {
  engine::HttpReply r;
  r.code = code;
  r.body.assign(body.begin(), body.end());
  r.errorText = error;
  return r;
}

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(NetSummary, RequestsAreNamedByPathAndMessageTypeWithoutTheirBodies) {
  using M = engine::HttpMethod;
  struct Case {
    engine::HttpRequestData request;
    const char* label;
    const char* name;
  };
  const Case cases[] = {
      {request(M::Post, "http://127.0.0.1:5/json", R"({"type":"CSQ_PlatGameData","data":{"password":"x"}})"),
       "POST /json CSQ_PlatGameData", "CSQ_PlatGameData"},
      {request(M::Post, "http://h/zone/1/RoleBaseServlet?gsessionId=abc", "data=%7B%22type%22%3A2%7D"),
       "POST /zone/1/RoleBaseServlet?gsessionId=*** type 2", "RoleBaseServlet"},
      {request(M::Post, "http://h/zone/1/PlatLoginServlet", "uid=demo&token=t0k"), "POST /zone/1/PlatLoginServlet",
       "PlatLoginServlet"},
      {request(M::Post, "http://h/gate/GetResourceServlet", "chartName=server_list"), "POST /gate/GetResourceServlet",
       "GetResourceServlet"},
      {request(M::Get, "http://h:1/res/version.txt"), "GET /res/version.txt", "version.txt"},
      {request(M::Post, "http://h/json", "not json"), "POST /json", "json"},
      {request(M::Post, "http://h/json", R"({"type":7})"), "POST /json 7", "7"},
      {request(M::Post, "http://h/json", R"(["type"])"), "POST /json", "json"},
      {request(M::Get, "http://h"), "GET /", "h"},
      {request(M::Post, "http://h/json", std::string(5000, '[')), "POST /json", "json"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describeHttpRequest(c.request), c.label) << c.request.url;
    EXPECT_EQ(httpRequestName(c.request), c.name) << c.request.url;
  }
}

TEST(NetSummary, ResultsShowTheStatusAndTheEnvelopeCode) {
  struct Case {
    engine::HttpReply reply;
    const char* label;
  };
  // A numeric code in "errorCode" reads as "code", one in "error" as "error". The code "5" is a
  // string and does not count, so that reply falls back to its size, 26 bytes. An empty body
  // leaves the status alone.
  const Case cases[] = {
      {reply(200, R"({"errorCode":{"code":0,"desc":""},"server_list":[]})"), "200, code 0"},
      {reply(200, R"({"id":0,"error":{"code":11,"message":"no"},"type":"CSA_PlatUserLogin"})"), "200, error 11"},
      {reply(200, R"({"errorCode":{"code":"5"}})"), "200, 26 bytes"},
      {reply(200, "0123456789ab"), "200, 12 bytes"},
      {reply(404, ""), "404"},
      {reply(500, R"({"errorCode":{"code":500,"desc":"internal"}})"), "500, code 500"},
      {reply(-1, "", "Connection refused"), "failed: Connection refused"},
      {reply(-1, ""), "failed: no answer"},
      {reply(200, std::string(5000, '[')), "200, 5000 bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(describeHttpResult(c.reply), c.label);
}

TEST(NetSummary, SocketMessagesShowTypeIdAndResultCodes) {
  struct Case {
    std::vector<std::uint8_t> frame;
    bool binary;
    const char* label;
  };
  std::string enterGame = R"({"type":"CSA_EnterGame","id":7,"data":{"errorCode":{"code":0,"desc":""}}})";
  // A top-level error of 0 is left out, while a code 0 inside the data is shown. One message sent
  // plain, deflated and gzipped must give the same label. A numeric type counts as untyped, and a
  // binary frame that does not unpack is reported with its raw size, 7 bytes for "garbage".
  const Case cases[] = {
      {bytes(R"({"type":"CSQ_Init","id":1,"data":{"session_id":"s"}})"), false, "CSQ_Init #1"},
      {bytes(R"({"type":"CSA_Init","id":1,"error":{"code":5,"desc":"login"}})"), false, "CSA_Init #1, error 5"},
      {bytes(R"({"type":"CSA_Init","id":1,"error":{"code":0}})"), false, "CSA_Init #1"},
      {bytes(enterGame), false, "CSA_EnterGame #7, code 0"},
      {engine::codec::deflate(enterGame), true, "CSA_EnterGame #7, code 0"},
      {engine::codec::deflate(enterGame, engine::codec::Format::Gzip), true, "CSA_EnterGame #7, code 0"},
      {bytes(R"({"type":"CSN_Role","data":{}})"), false, "CSN_Role"},
      {bytes(R"({"type":3,"id":"2"})"), false, "untyped message"},
      {bytes("<html>busy</html>"), false, "not JSON (17 bytes)"},
      {bytes("garbage"), true, "not JSON (7 bytes)"},
      {bytes(std::string(5000, '[')), false, "not JSON (5000 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(describeWsFrame(readWsFrame(c.frame, c.binary)), c.label);
}
