#include "devserver/src/net/HttpRoutes.h"

#include <utility>

namespace devserver::net {

namespace {

bool isPrefixPattern(const std::string& path) { return path.size() >= 2 && path.compare(path.size() - 2, 2, "/*") == 0; }

}  // namespace

void HttpRoutes::add(const std::string& method, const std::string& path, HttpRoute route) {
  if (isPrefixPattern(path)) {
    _prefixes[{method, path.substr(0, path.size() - 1)}] = std::move(route);
  } else {
    _exact[{method, path}] = std::move(route);
  }
}

const HttpRoute* HttpRoutes::find(const std::string& method, const std::string& path) const {
  auto exact = _exact.find({method, path});
  if (exact != _exact.end()) return &exact->second;
  const HttpRoute* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [key, route] : _prefixes) {
    const std::string& prefix = key.second;
    if (key.first == method && path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
        prefix.size() > bestLength) {
      best = &route;
      bestLength = prefix.size();
    }
  }
  return best;
}

}  // namespace devserver::net
