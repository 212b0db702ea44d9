/*
 * Builds socket results: data, an error code with its description, or none(), which only raises
 * the silent flag.
 */
#include "devserver/SocketReply.h"

#include <utility>

namespace devserver {

SocketReply SocketReply::ok(Json::Value data) {
  SocketReply r;
  r.data = std::move(data);
  return r;
}

SocketReply SocketReply::failure(int code, std::string desc) {
  SocketReply r;
  r.error = code;
  r.desc = std::move(desc);
  return r;
}

SocketReply SocketReply::none() {
  SocketReply r;
  r.silent = true;
  return r;
}

}  // namespace devserver
