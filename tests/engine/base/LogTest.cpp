/*
 * Checks that secrets are masked in logged text and URLs, and when a log level counts as enabled.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using engine::Log;

TEST(Log, RedactFieldsMasksSecretJsonMembersAndFormFields) {
  // The key decides, not the value: "name":"token" stays. A number, array or object is replaced
  // whole by one masked string, and a quote or bracket inside a string must not end the value
  // early. A text cut off right after a secret key still gets the mask.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type":"CSQ_PlatUserLogin","data":{"password":"hunter2","game_id":1001}})",
       R"({"type":"CSQ_PlatUserLogin","data":{"password":"***","game_id":1001}})"},
      {R"({"pub_key": ["a","b\"]"], "token" : 12, "secret":{"x":1}})",
       R"({"pub_key": "***", "token" : "***", "secret":"***"})"},
      {"uid=7&token=abc&channel=91", "uid=7&token=***&channel=91"},
      {R"({"gsessionId":"s\"1","name":"token"})", R"({"gsessionId":"***","name":"token"})"},
      {R"({"password":)", R"({"password":"***")"},
      {"plain text", "plain text"},
  };
  for (const auto& c : cases) EXPECT_EQ(Log::redactFields(c.first), c.second) << c.first;
}

TEST(Log, RedactUrlMasksSecretQueryValues) {
  EXPECT_EQ(Log::redactUrl("http://h/zone/1/RoleBaseServlet?gsessionId=abc&x=1"),
            "http://h/zone/1/RoleBaseServlet?gsessionId=***&x=1");
  EXPECT_EQ(Log::redactUrl("http://h/a"), "http://h/a");
}

// The steps build on each other, since the stderr settings are global. A capture enables even
// Debug while stderr is off, and only for as long as it lives.
TEST(Log, IsEnabledWhenStderrShowsTheLevelOrACaptureListens) {
  Log::setStderrEnabled(true);
  Log::setStderrLevel(engine::LogLevel::Info);
  EXPECT_FALSE(Log::isEnabled(engine::LogLevel::Debug));
  EXPECT_TRUE(Log::isEnabled(engine::LogLevel::Info));
  EXPECT_TRUE(Log::isEnabled(engine::LogLevel::Error));
  Log::setStderrEnabled(false);
  EXPECT_FALSE(Log::isEnabled(engine::LogLevel::Error));
  {
    Log::Capture capture;
    EXPECT_TRUE(Log::isEnabled(engine::LogLevel::Debug));
  }
  EXPECT_FALSE(Log::isEnabled(engine::LogLevel::Debug));
}
