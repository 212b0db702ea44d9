/*
 * Feeds finished transcript lines to summarizeRun and compares the one line that sums up the run.
 * The function works on the text alone, so no host or stage is needed.
 */
#include "desktop/RunSummary.h"

#include <gtest/gtest.h>

TEST(RunSummary, ScreensInTheOrderFirstEnteredAndRequestsByResult) {
  // Only answers count as requests, so the → lines add nothing. An answer without a code counts as
  // ok, as do version.txt and CSA_Init, and error 11 counts by its error although its status is
  // 200. Scene 1 is listed once though entered twice, and the dialog's quoted "scene 9 entered" is
  // not a scene.
  const std::vector<std::string> lines = {
      "scene 18 entered (LogoLayer)",
      "http → POST /gate/GetResourceServlet",
      "http ← POST /gate/GetResourceServlet: 200, code 0",
      "scene 1 entered (LoginScene)",
      "http ← GET /zone/1/CheckLoginServlet?gsessionId=***: 200, code 5",
      "http ← POST /json CSQ_PlatGameData: 200, error 11",
      "http ← GET /res/version.txt: 200, 12 bytes",
      "http ← GET /img/missing.png: 404",
      "http ← POST /zone/1/RoleBaseServlet type 2: failed: timed out: no answer",
      "ws → CSQ_Init #1",
      "ws ← CSA_Init #1",
      "ws ← CSA_EnterGame #8, code 0",
      "ws ← CSN_Role",  // a push, not a request
      "scene 2 entered (MainMenuScene)",
      "scene 1 entered (LoginScene)",
      "dialog ConfirmDialog: \"scene 9 entered\"",
  };
  EXPECT_EQ(desktop::summarizeRun(lines),
            "summary: 3 screens reached (18, 1, 2); 8 requests: 2 code 0, 2 ok, 1 code 5, 1 error 11, 1 failed, "
            "1 status 404");
}

TEST(RunSummary, ARunThatReachedNothing) {
  EXPECT_EQ(desktop::summarizeRun({"host: library loaded (JNI 1.4)"}), "summary: 0 screens reached (); 0 requests");
}
