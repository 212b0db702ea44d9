/*
 * Checks which addresses openUrl passes on and what it writes to the log. An accepted address goes
 * to the hook and into the openedUrls() list; a refused one reaches neither and leaves one
 * warning. The table covers the form of the address, and the last test covers what the log may
 * contain.
 */
#include "engine/services/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

using namespace engine;
using testing_support::LogCapture;

struct UrlCase {
  const char* url;
  bool opened;
};

class OpenUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrl, OnlyWebAddressesWithAHostAreHandedOn) {
  std::vector<std::string> handed;
  setOpenUrlHook([&](const std::string& url) { handed.push_back(url); });
  LogCapture log;
  const UrlCase& c = GetParam();
  EXPECT_EQ(openUrl(c.url), c.opened);
  // The whole list is compared, so an accepted address must be the only entry and must be kept
  // exactly as it was given.
  EXPECT_EQ(openedUrls(), c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
  EXPECT_EQ(handed, openedUrls());
  EXPECT_EQ(log.count(LogLevel::Warn, "engine"), c.opened ? 0 : 1);
}

// The scheme matches in any letter case but must be http or https in full, followed by two slashes
// and a host. A user part, a bracketed IPv6 host and a port are accepted; ports 0 and 65536 fall
// outside 1 to 65535. Spaces, line breaks and backslashes cause a refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenUrl,
    ::testing::Values(UrlCase{"http://example.test/", true}, UrlCase{"https://example.test/a?b=1#c", true},
                      UrlCase{"HTTPS://Example.test", true}, UrlCase{"hTTp://user@example.test:8080/x", true},
                      UrlCase{"http://[::1]:80/", true}, UrlCase{"ftp://example.test/", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"intent://scan/#Intent;end", false}, UrlCase{"market://details?id=x", false},
                      UrlCase{"httpx://example.test/", false}, UrlCase{"http:example.test", false},
                      UrlCase{"http://", false}, UrlCase{"https:///path", false}, UrlCase{"http://:80/", false},
                      UrlCase{"http://example.test:0/", false}, UrlCase{"http://example.test:65536/", false},
                      UrlCase{"http://example.test:8a/", false}, UrlCase{"http://exa mple.test/", false},
                      UrlCase{"http://example.test/\r\nHost: x", false}, UrlCase{"http:\\\\example.test\\", false},
                      UrlCase{"", false}, UrlCase{"http", false}));

TEST(OpenUrlLog, RefusalsAreLoggedWithoutTheirSecretsAndTheDefaultHookLogsTheAddress) {
  // This test sets no hook, so the line starting with "open url:" comes from the default one.
  LogCapture log;
  EXPECT_FALSE(openUrl("file:///x?token=abc123"));
  EXPECT_TRUE(openUrl("https://example.test/pay?token=def456"));
  EXPECT_FALSE(log.containsText("abc123"));
  EXPECT_FALSE(log.containsText("def456"));
  // The logged address stops before the query, while openedUrls() keeps the full text, token
  // included.
  EXPECT_TRUE(log.containsText("open url: https://example.test/pay"));
  EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://example.test/pay?token=def456"});
}
