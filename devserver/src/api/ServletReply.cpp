/*
 * Builds servlet results, either members on success or a code with a description, leaving other
 * fields at their defaults.
 */
#include "devserver/ServletReply.h"

#include <utility>

namespace devserver {

ServletReply ServletReply::ok(Json::Value members) {
  ServletReply r;
  r.members = std::move(members);
  return r;
}

ServletReply ServletReply::error(int code, std::string desc) {
  ServletReply r;
  r.code = code;
  r.desc = std::move(desc);
  return r;
}

}  // namespace devserver
