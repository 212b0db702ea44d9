/*
 * Runs parseScript on short scripts and checks the steps or the error that come back. A script is
 * read line by line, each line giving one step, and the first words decide its kind. Parsing is
 * all or nothing: a result holds either the steps or an error with its line number. The tests
 * cover plain steps, steps aimed at list cells, words that can be both keyword and name, and
 * refused lines.
 */
#include "desktop/Script.h"

#include <gtest/gtest.h>

using desktop::ParsedScript;
using desktop::parseScript;
using desktop::ScriptStep;
using Kind = desktop::ScriptStep::Kind;

TEST(Script, EachStepKindIsReadWithItsLineAndModifiers) {
  // The sample also covers leading spaces and both orders of the modifiers: "within 2.5 optional"
  // and "optional within 3" mean the same.
  ParsedScript s = parseScript(
      "# the road\n"
      "\n"
      "wait scene 1\n"
      "wait notification onPlatformLogined within 5\n"
      "  wait reply GetResourceServlet optional\n"
      "tap loginClicked within 2.5 optional\n"
      "type _accountBox \"demo user@example.com\" optional within 3\n"
      "type _note \"say \\\"hi\\\" \\\\ bye\"\n");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.steps.size(), 6u);

  EXPECT_EQ(s.steps[0].kind, Kind::WaitScene);
  EXPECT_EQ(s.steps[0].sceneId, 1);
  EXPECT_EQ(s.steps[0].line, 3);
  EXPECT_EQ(s.steps[0].within, ScriptStep::kDefaultWithin);
  EXPECT_FALSE(s.steps[0].optional);

  EXPECT_EQ(s.steps[1].kind, Kind::WaitNotification);
  EXPECT_EQ(s.steps[1].name, "onPlatformLogined");
  EXPECT_EQ(s.steps[1].within, 5);

  EXPECT_EQ(s.steps[2].kind, Kind::WaitReply);
  EXPECT_EQ(s.steps[2].name, "GetResourceServlet");
  EXPECT_TRUE(s.steps[2].optional);

  EXPECT_EQ(s.steps[3].kind, Kind::Tap);
  EXPECT_EQ(s.steps[3].name, "loginClicked");
  EXPECT_EQ(s.steps[3].within, 2.5);
  EXPECT_TRUE(s.steps[3].optional);

  EXPECT_EQ(s.steps[4].kind, Kind::Type);
  EXPECT_EQ(s.steps[4].name, "_accountBox");
  EXPECT_EQ(s.steps[4].text, "demo user@example.com");
  EXPECT_EQ(s.steps[4].within, 3);
  EXPECT_TRUE(s.steps[4].optional);
  // Inside quotes a backslash keeps the next quote or backslash as plain text. The script line
  // holds \"hi\" and \\, and the step gets "hi" in quotes and a single backslash.
  EXPECT_EQ(s.steps[5].text, "say \"hi\" \\ bye");
  EXPECT_EQ(s.steps[5].line, 8);
}

// A description may end up in output that people read, so a typed password must not be part of it.
// The node's name is enough to tell which step is meant.
TEST(Script, StepsDescribeThemselvesWithoutTheTextTheyType) {
  ParsedScript s = parseScript("wait scene 2\nwait notification N\nwait reply R\ntap T\ntype _password \"secret\"\n");
  ASSERT_TRUE(s.ok());
  std::vector<std::string> described;
  for (const auto& step : s.steps) described.push_back(step.describe());
  EXPECT_EQ(described, (std::vector<std::string>{"wait scene 2", "wait notification N", "wait reply R", "tap T",
                                                 "type _password"}));
}

TEST(Script, ACellIsTappedByItsIndexAndADialogWaitedForByItsClass) {
  // The word after "tap cell" decides the reading. A number starts the cell form, while the end of
  // the line or a modifier leaves "cell" as the name of a node.
  ParsedScript s = parseScript(
      "tap cell 12 of _bagTable within 5\n"
      "wait dialog DroppedItemConfirmDialog optional\n"
      "tap cell\n"
      "tap cell optional\n");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(s.steps[0].kind, Kind::TapCell);
  EXPECT_EQ(s.steps[0].cellIndex, 12);
  // For this kind, name holds the list, since no node inside the cell is named.
  EXPECT_EQ(s.steps[0].name, "_bagTable");
  EXPECT_EQ(s.steps[0].within, 5);
  // The description leaves out the modifiers: "within 5" was read but is not repeated.
  EXPECT_EQ(s.steps[0].describe(), "tap cell 12 of _bagTable");
  EXPECT_EQ(s.steps[1].kind, Kind::WaitDialog);
  EXPECT_EQ(s.steps[1].name, "DroppedItemConfirmDialog");
  EXPECT_TRUE(s.steps[1].optional);
  EXPECT_EQ(s.steps[1].describe(), "wait dialog DroppedItemConfirmDialog");
  // A node named "cell" is still tapped by name.
  EXPECT_EQ(s.steps[2].kind, Kind::Tap);
  EXPECT_EQ(s.steps[2].name, "cell");
  EXPECT_EQ(s.steps[3].kind, Kind::Tap);
  EXPECT_TRUE(s.steps[3].optional);
}

TEST(Script, ANodeInsideACellIsTappedByItsNameAndTheCellsIndex) {
  ParsedScript s = parseScript(
      "tap _buyButton in cell 3 of _tableViewHolder within 5 optional\n"
      "tap in\n");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.steps.size(), 2u);
  EXPECT_EQ(s.steps[0].kind, Kind::TapInCell);
  // Here name is the node to tap and the list has a field of its own, unlike a plain cell tap,
  // where name is the list. Code that runs the steps must not mix up the two.
  EXPECT_EQ(s.steps[0].name, "_buyButton");
  EXPECT_EQ(s.steps[0].cellIndex, 3);
  EXPECT_EQ(s.steps[0].list, "_tableViewHolder");
  EXPECT_EQ(s.steps[0].within, 5);
  EXPECT_TRUE(s.steps[0].optional);
  EXPECT_EQ(s.steps[0].describe(), "tap _buyButton in cell 3 of _tableViewHolder");
  // A node named "in" is still tapped by name.
  EXPECT_EQ(s.steps[1].kind, Kind::Tap);
  EXPECT_EQ(s.steps[1].name, "in");
}

TEST(Script, AnEmptyScriptHasNoSteps) {
  EXPECT_TRUE(parseScript("").steps.empty());
  // A script of comments and blanks is valid and not an error, even when a line holds only spaces.
  EXPECT_TRUE(parseScript("# nothing\n   \n").ok());
}

// Each case gives a bad script and a part of the message it must cause.
TEST(Script, BadLinesAreRefusedWithTheirNumberAndNoStepsAreKept) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Some rules behind the cases: a quoted word is never a keyword or a name, a wait must be longer
  // than 0 seconds, and each modifier may stand once. Once a line has begun as a cell tap, a
  // mistake in it gets the message for that form. "tap cell 3 in _list" is thus told about "of"
  // and is not read as a tap on a node named cell.
  const Case cases[] = {
      {"jump x", "line 1: unknown step \"jump\""},
      {"wait scene 1\nwait", "line 2: expected wait scene ID"},
      {"wait scene two", "line 1: a scene id is a whole number, not \"two\""},
      {"wait scene -1", "line 1: a scene id is a whole number"},
      {"wait bus 3", "line 1: wait for what? \"bus\""},
      {"tap", "line 1: expected tap NAME"},
      {"tap \"quoted\"", "line 1: expected tap NAME"},
      {"type _box unquoted", "line 1: expected type NAME \"TEXT\""},
      {"type _box \"open", "line 1: a quoted text is not closed"},
      {"tap x within", "line 1: within takes a number of seconds"},
      {"tap x within 0", "line 1: within takes a number of seconds"},
      {"tap x within soon", "line 1: within takes a number of seconds"},
      {"tap x within 1 within 2", "line 1: unexpected \"within\""},
      {"tap x optional optional", "line 1: unexpected \"optional\""},
      {"tap x y", "line 1: unexpected \"y\""},
      {"\"wait\" scene 1", "line 1: unknown step \"wait\""},
      {"tap cell x of _list", "line 1: expected tap cell N of NAME"},
      {"tap cell -1 of _list", "line 1: expected tap cell N of NAME"},
      {"tap cell 3 in _list", "line 1: expected tap cell N of NAME"},
      {"tap cell 3 of", "line 1: expected tap cell N of NAME"},
      {"tap cell 3 of \"_list\"", "line 1: expected tap cell N of NAME"},
      {"wait dialog", "line 1: expected wait scene ID"},
      {"tap _buy in cell", "line 1: expected tap NAME in cell N of LIST"},
      {"tap _buy in cell x of _list", "line 1: expected tap NAME in cell N of LIST"},
      {"tap _buy in row 3 of _list", "line 1: expected tap NAME in cell N of LIST"},
      {"tap _buy in cell 3 in _list", "line 1: expected tap NAME in cell N of LIST"},
      {"tap _buy in cell 3 of \"_list\"", "line 1: expected tap NAME in cell N of LIST"},
  };
  for (const Case& c : cases) {
    ParsedScript s = parseScript(c.text);
    EXPECT_FALSE(s.ok()) << c.text;
    // The expected text is searched for within the message, so the message may say more, such as
    // the word that was refused.
    EXPECT_NE(s.error.find(c.error), std::string::npos) << c.text << " gave: " << s.error;
    // This matters most for "wait scene 1\nwait": its first line is good, but its step is dropped
    // too, so half a script is never run.
    EXPECT_TRUE(s.steps.empty()) << c.text;
  }
}
