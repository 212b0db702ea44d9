/*
 * Checks what a transcript writes and what it keeps. Each line is redacted first, then written to
 * the stream with the game time and stored without it. The masking is also tested alone, through
 * the static redact, which needs neither a stream nor a clock.
 */
#include "desktop/Transcript.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/FrameStepper.h"

using desktop::Transcript;

TEST(Transcript, SecretValuesAreMaskedWhereverTheyStand) {
  struct Case {
    const char* text;
    const char* redacted;
  };
  // The key decides what is masked, in query, form and JSON style alike. Only the value goes:
  // "abc123: 200" stops at the colon and "t0k&channel" at the ampersand, so the rest stays
  // readable. Texts without a secret key, such as "a=b", pass unchanged.
  const Case cases[] = {
      {"http ← GET /zone/1/CheckLoginServlet?gsessionId=abc123: 200, code 0",
       "http ← GET /zone/1/CheckLoginServlet?gsessionId=***: 200, code 0"},
      {"form uid=demo&token=t0k&channel=desktop sent", "form uid=demo&token=***&channel=desktop sent"},
      {"body {\"password\": \"hunter2\", \"email\": \"a@b\"}", "body {\"password\": \"***\", \"email\": \"a@b\"}"},
      {"login {\"session_id\":\"s1\",\"sign\":\"ff\"}", "login {\"session_id\":\"***\",\"sign\":\"***\"}"},
      {"ws connect ws://h:1/socket?token=x&a=1", "ws connect ws://h:1/socket?token=***&a=1"},
      {"key pwd=open and secret=shh", "key pwd=*** and secret=***"},
      {"scene 2 entered (MainMenuScene)", "scene 2 entered (MainMenuScene)"},
      {"dialog ConfirmDialog: \"是否?\" | \"a=b\"", "dialog ConfirmDialog: \"是否?\" | \"a=b\""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Transcript::redact(c.text), c.redacted) << c.text;
}

TEST(Transcript, LinesAreStampedWithGameTimeRedactedAndKept) {
  testing_support::FrameStepper frames;
  std::ostringstream out;
  Transcript transcript(out);
  transcript.line("host: started");
  // Stepping frames moves the game clock, so the second stamp is exactly 1.500 however long the
  // test really takes.
  frames.stepFor(1.5f);
  transcript.line("http → GET /x?gsessionId=abc");
  EXPECT_EQ(out.str(), "[   0.000] host: started\n[   1.500] http → GET /x?gsessionId=***\n");
  // The kept lines have no stamp but are masked as well, so reading them back cannot reveal the
  // session id.
  EXPECT_EQ(transcript.lines(), (std::vector<std::string>{"host: started", "http → GET /x?gsessionId=***"}));
  EXPECT_EQ(transcript.count(), 2u);
}

TEST(Transcript, ADetachedTranscriptDropsItsLines) {
  std::ostringstream out;
  Transcript transcript(out);
  transcript.line("kept");
  // Detaching stops both the stream and the list, while lines kept earlier remain readable.
  transcript.detach();
  transcript.line("dropped");
  EXPECT_EQ(transcript.lines(), std::vector<std::string>{"kept"});
  EXPECT_EQ(out.str().find("dropped"), std::string::npos);
}
