/*
 * Gives tests a ready HTTP route, a socket echo and small JSON and zlib helpers. The add functions
 * register on the server they are given and do not start it.
 */
#include "tests/devserver/TestHandlers.h"

#include <zlib.h>

namespace devserver_test {

void addSink(devserver::Server& server) {
  server.onRoute("GET", "/sink", [](const devserver::RawCall&) { return devserver::Reply::text("ok"); });
  server.onRoute("POST", "/sink", [](const devserver::RawCall& call) {
    return devserver::Reply::text(std::to_string(call.body().size()));
  });
}

void addEcho(devserver::Server& server) {
  server.onSocket("CSQ_Echo", [](devserver::SocketCall& call) {
    // The type checks come first because asInt64 throws on a value such as a string.
    if (call.data().isObject() && call.data()["account"].isInt64()) call.bindAccount(call.data()["account"].asInt64());
    return devserver::SocketReply::ok(call.data());
  });
}

Json::Value object(const std::string& key, const Json::Value& value) {
  Json::Value v(Json::objectValue);
  v[key] = value;
  return v;
}

std::string deflated(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           static_cast<uLong>(text.size()));
  // compress has replaced the worst-case size with the real one; without the cut, zero bytes would
  // trail the stream.
  out.resize(size);
  return out;
}

}  // namespace devserver_test
