#include "fuzz/DevserverPeer.h"

#include "fuzz/FuzzSupport.h"

#include <json/reader.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace fuzzing {

namespace {

namespace http = boost::beast::http;
using boost::asio::ip::tcp;

constexpr std::chrono::seconds kExchangeTimeout{10};
constexpr std::uint64_t kReplyLimit = 64u << 20;
constexpr int kSendAttempts = 3;
constexpr const char* kDemoLogin = "uid=demo&token=demo-token";

}  // namespace

void keepServerState(int* argc, char*** argv) {
  // Never freed: libFuzzer reads the flags from here for the whole run.
  static std::vector<char*> flags;
  flags.assign(*argv, *argv + *argc);
  static char noLeakScan[] = "-detect_leaks=0";
  // Right after the program name: before the corpus folders, as a flag given on the command line would be.
  flags.insert(flags.begin() + 1, noLeakScan);
  flags.push_back(nullptr);
  *argc = static_cast<int>(flags.size()) - 1;
  *argv = flags.data();
}

bool jsonObject(const std::string& text, Json::Value& out) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
}

DevserverPeer& DevserverPeer::shared() {
  // A function static: destroyed at exit before the libraries' own statics, so the server thread ends first.
  static DevserverPeer peer;
  return peer;
}

DevserverPeer::DevserverPeer() {
  devserver::ServerOptions options;
  options.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
  options.strict = false;
  options.limits.identicalRequests = INT_MAX;
  options.limits.routeRequests = INT_MAX;
  _server = std::make_unique<devserver::Server>(options);
  _server->start();
  relogin();
  require(!_session.empty());
}

DevserverPeer::~DevserverPeer() {
  _stream.reset();
  _server->stop();
}

void DevserverPeer::relogin() {
  Answer login = send("POST", "/zone/1/PlatLoginServlet", kDemoLogin);
  Json::Value reply;
  if (jsonObject(login.body, reply) && reply["gsessionId"].isString()) _session = reply["gsessionId"].asString();
}

DevserverPeer::Answer DevserverPeer::send(const std::string& method, const std::string& target,
                                          const std::string& body) {
  // A kept connection the server has closed since fails once, and libFuzzer's timer signal may cut a blocking
  // call short: each failure drops the connection and tries on a new one.
  for (int attempt = 0; attempt < kSendAttempts; ++attempt) {
    if (auto answer = exchange(method, target, body)) return *answer;
    _stream.reset();
  }
  return Answer();
}

std::optional<DevserverPeer::Answer> DevserverPeer::exchange(const std::string& method, const std::string& target,
                                                             const std::string& body) {
  boost::beast::error_code ec;
  if (!_stream) {
    _stream.emplace(_io);
    _stream->expires_after(kExchangeTimeout);
    _stream->connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port()), ec);
    if (ec) return std::nullopt;
    // Without it a small request waits on the peer's delayed acknowledgement, tens of ms per input.
    _stream->socket().set_option(tcp::no_delay(true), ec);
  }
  http::request<http::string_body> request(http::string_to_verb(method), target, 11);
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/x-www-form-urlencoded");
  request.keep_alive(true);
  request.body() = body;
  request.prepare_payload();
  _stream->expires_after(kExchangeTimeout);
  http::write(*_stream, request, ec);
  if (ec) return std::nullopt;
  boost::beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(kReplyLimit);
  http::read(*_stream, buffer, parser, ec);
  if (ec) return std::nullopt;
  Answer answer;
  answer.status = static_cast<int>(parser.get().result_int());
  answer.body = std::move(parser.get().body());
  if (!parser.get().keep_alive()) _stream.reset();
  return answer;
}

}  // namespace fuzzing
