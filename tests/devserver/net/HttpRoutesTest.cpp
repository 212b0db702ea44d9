/*
 * Checks which route a method and path select: an exact path beats a prefix, a longer prefix beats
 * a shorter one, and routes of another method do not count.
 */
#include "devserver/src/net/HttpRoutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devserver::net::HttpRoute;
using devserver::net::HttpRoutes;

namespace {

// The body limit serves as a label here, telling which of the added routes was found.
HttpRoute routeWithLimit(std::size_t limit) {
  HttpRoute r;
  r.bodyLimit = limit;
  return r;
}

}  // namespace

TEST(HttpRoutes, PicksExactThenLongestPrefixForTheMethod) {
  HttpRoutes routes;
  // The short prefix is added before the longer one and the exact path, so taking the first match
  // would fail. "/img/" finds nothing because the star needs at least one character.
  routes.add("GET", "/img/*", routeWithLimit(1));
  routes.add("GET", "/img/big/*", routeWithLimit(2));
  routes.add("GET", "/img/x.png", routeWithLimit(3));
  routes.add("POST", "/img/*", routeWithLimit(4));
  struct Case {
    std::string method;
    std::string path;
    std::size_t limit;  // 0 = no route
  };
  for (const Case& c : std::vector<Case>{{"GET", "/img/a.png", 1},
                                         {"GET", "/img/big/a.png", 2},
                                         {"GET", "/img/x.png", 3},
                                         {"POST", "/img/a.png", 4},
                                         {"GET", "/img/", 0},
                                         {"GET", "/img", 0},
                                         {"GET", "/imgx/a", 0},
                                         {"PUT", "/img/a.png", 0}}) {
    const HttpRoute* r = routes.find(c.method, c.path);
    EXPECT_EQ(r ? r->bodyLimit : 0u, c.limit) << c.method << " " << c.path;
  }
}
