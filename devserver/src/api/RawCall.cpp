/*
 * Holds an HTTP request in parsed form: the constructor splits the target and normalises header
 * names, so later lookups are plain map searches.
 */
#include "devserver/RawCall.h"

#include "devserver/src/net/FormCodec.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace devserver {

namespace {

std::string lower(std::string text) {
  // The unsigned char parameter matters, as std::tolower is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

}  // namespace

RawCall::RawCall(std::string method, std::string target, std::map<std::string, std::string> headers, std::string body)
    : _method(std::move(method)), _target(std::move(target)), _body(std::move(body)) {
  std::size_t q = _target.find('?');
  // Without a '?' the whole target is the path. "/a?x=1&x=2" gives the path "/a" and x as "1".
  _path = _target.substr(0, q);
  if (q != std::string::npos) {
    for (auto& [name, value] : net::parseForm(_target.substr(q + 1))) _query.emplace(name, value);  // first wins
  }
  for (auto& [name, value] : headers) _headers[lower(name)] = std::move(value);
}

std::optional<std::string> RawCall::query(const std::string& name) const {
  auto it = _query.find(name);
  if (it == _query.end()) return std::nullopt;
  return it->second;
}

// Header names match in any case, whereas query names must match exactly.
std::optional<std::string> RawCall::header(const std::string& name) const {
  auto it = _headers.find(lower(name));
  if (it == _headers.end()) return std::nullopt;
  return it->second;
}

}  // namespace devserver
