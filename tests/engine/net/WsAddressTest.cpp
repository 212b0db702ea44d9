/*
 * Checks how WsAddress splits a ws or wss address into security, host, port and target, which
 * malformed addresses it refuses, and how it builds the Host header from the parts.
 */
#include "engine/net/WsAddress.h"

#include <gtest/gtest.h>

using engine::WsAddress;

namespace {

struct Good {
  const char* url;
  bool secure;
  const char* host;
  int port;
  const char* target;
};

struct Bad {
  const char* url;
};

}  // namespace

TEST(WsAddress, WellFormedAddressesAreSplitIntoTheirParts) {
  const Good cases[] = {
      {"ws://127.0.0.1:8080/socket", false, "127.0.0.1", 8080, "/socket"},
      {"ws://example.org", false, "example.org", 80, "/"},
      {"wss://example.org/a/b?x=1", true, "example.org", 443, "/a/b?x=1"},
      {"ws://host:1?q", false, "host", 1, "/?q"},
      {"ws://[::1]:9000/s", false, "::1", 9000, "/s"},
  };
  for (const auto& c : cases) {
    WsAddress a;
    ASSERT_TRUE(WsAddress::parse(c.url, &a)) << c.url;
    EXPECT_EQ(a.secure, c.secure) << c.url;
    EXPECT_EQ(a.host, c.host) << c.url;
    EXPECT_EQ(a.port, c.port) << c.url;
    EXPECT_EQ(a.target, c.target) << c.url;
  }
}

TEST(WsAddress, MalformedAddressesAreRefused) {
  // Ports run from 1 to 65535, so 0 and 65536 are both refused. The scheme must be in lower case,
  // and user names, spaces and percent signs in the host are not accepted.
  const Bad cases[] = {{""},
                       {"http://host/"},
                       {"ws://"},
                       {"ws://:80/"},
                       {"ws://host:/"},
                       {"ws://host:0/"},
                       {"ws://host:65536"},
                       {"ws://host:12a"},
                       {"ws://a b/"},
                       {"ws://user@host/"},
                       {"ws://[::1/"},
                       {"ws://ho%st/"},
                       {"WS://host/"},
                       {"ws://host/pa th"}};
  for (const auto& c : cases) {
    WsAddress a;
    EXPECT_FALSE(WsAddress::parse(c.url, &a)) << c.url;
  }
}

TEST(WsAddress, HostHeaderBracketsIpv6Literals) {
  WsAddress a;
  ASSERT_TRUE(WsAddress::parse("ws://[::1]:9000/", &a));
  // The host is kept without brackets, so the header has to add them again; otherwise the colons
  // of the address would run into the one before the port.
  EXPECT_EQ(a.hostHeader(), "[::1]:9000");
  ASSERT_TRUE(WsAddress::parse("ws://127.0.0.1:9000/", &a));
  EXPECT_EQ(a.hostHeader(), "127.0.0.1:9000");
}
