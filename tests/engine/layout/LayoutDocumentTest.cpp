/*
 * Feeds JSON text to the layout parser and checks both parts of the result: the list of issues and
 * the document that is left. A fatal issue makes ok() false. Other issues leave a readable
 * document from which the bad value or entry is missing, so the tests look at the issue and then
 * at the gap it left. Short inputs are written inline, and longer ones come from fixture files.
 */
#include "engine/layout/LayoutDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/TempDirs.h"

using namespace engine;

namespace {

std::string fixtureText(const std::string& name) {
  std::ifstream in(testing_support::fixturePath("engine/layout") + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One entry has to match in severity, exact path and part of its text. Matches spread over several
// entries do not count. The empty path stands for the file as a whole.
bool hasIssue(const std::vector<LayoutIssue>& issues, bool fatal, const std::string& path, const std::string& part) {
  for (const auto& i : issues)
    if (i.fatal == fatal && i.nodePath == path && i.text.find(part) != std::string::npos) return true;
  return false;
}

// Used in failure messages, so a failed match shows what the parser did report: "F " marks a fatal
// issue and "W " any other.
std::string dump(const std::vector<LayoutIssue>& issues) {
  std::string s;
  for (const auto& i : issues) s += (i.fatal ? "F " : "W ") + i.nodePath + ": " + i.text + "\n";
  return s;
}

}  // namespace

TEST(LayoutDocument, UnreadableFilesGiveAFatalFindingAtTheNodePath) {
  struct Case {
    const char* text;
    const char* path;
    const char* part;
  };
  // The rows go from text that is no JSON object, through "format" and the root, down to child
  // nodes. A trailing comma and a repeated key both count as broken JSON. Child positions in a
  // path count from 0: the 7 in the second place is found at /root/children/1.
  const Case cases[] = {
      {"", "", "not a JSON object"},
      {"[1, 2]", "", "not a JSON object"},
      {"{\"format\": 1, \"root\": {\"class\": \"Node\"},}", "", "not a JSON object"},
      {"{\"format\": 1, \"format\": 1, \"root\": {\"class\": \"Node\"}}", "", "not a JSON object"},
      {"{\"root\": {\"class\": \"Node\"}}", "/format", "\"format\" must be 1"},
      {"{\"format\": \"1\", \"root\": {\"class\": \"Node\"}}", "/format", "\"format\" must be 1"},
      {"{\"format\": 1}", "/root", "no root node"},
      {"{\"format\": 1, \"root\": [1]}", "/root", "no root node"},
      {"{\"format\": 1, \"root\": {\"tag\": 1}}", "/root", "needs a \"class\""},
      {"{\"format\": 1, \"root\": {\"class\": 5}}", "/root", "needs a \"class\""},
      {"{\"format\": 1, \"root\": {\"class\": \"Node\", \"children\": [{\"class\": \"Node\"}, 7]}}", "/root/children/1",
       "must be an object"},
      {"{\"format\": 1, \"root\": {\"class\": \"Node\", \"children\": [{\"class\": \"Node\", \"include\": \"A\"}]}}",
       "/root/children/0", "not both"},
      {"{\"format\": 1, \"root\": {\"class\": \"Node\", \"children\": [{\"include\": 3}]}}", "/root/children/0",
       "\"include\" must be a layout path"},
  };
  for (const auto& c : cases) {
    LayoutDocument doc = LayoutDocument::parse(c.text);
    EXPECT_FALSE(doc.ok()) << c.text;
    // The path and text are checked as well as ok(), since a row could otherwise fail for some
    // other reason and still pass.
    EXPECT_TRUE(hasIssue(doc.issues(), true, c.path, c.part)) << c.text << "\n" << dump(doc.issues());
  }
}

TEST(LayoutDocument, LimitsOnSizeNodesAndNestingAreFatalAndNeverCrash) {
  // The id alone is kMaxBytes long, so the text around it takes the whole input over the limit.
  std::string big = "{\"format\": 1, \"root\": {\"class\": \"Node\", \"id\": \"" +
                    std::string(LayoutDocument::kMaxBytes, 'x') + "\"}}";
  EXPECT_TRUE(hasIssue(LayoutDocument::parse(big).issues(), true, "", "over 4 MiB"));

  // The root counts as a node too. With a limit of 10000, the root and children 0 to 9998 use it
  // up, and child 9999 is the first one over.
  std::string many = "{\"format\": 1, \"root\": {\"class\": \"Node\", \"children\": [";
  for (std::size_t i = 0; i < LayoutDocument::kMaxNodes; ++i)
    many += std::string(i ? "," : "") + "{\"class\": \"Node\"}";
  many += "]}}";
  LayoutDocument tooMany = LayoutDocument::parse(many);
  EXPECT_FALSE(tooMany.ok());
  EXPECT_TRUE(hasIssue(tooMany.issues(), true, "/root/children/9999", "over 10000 nodes")) << dump(tooMany.issues());

  // Opens 5000 levels and closes none. The parser has to answer with the ordinary whole-file error
  // rather than run out of stack.
  std::string deep = "{\"format\": 1, \"root\": ";
  for (int i = 0; i < 5000; ++i) deep += "{\"class\": \"Node\", \"children\": [";
  LayoutDocument nested = LayoutDocument::parse(deep);
  EXPECT_FALSE(nested.ok());
  EXPECT_TRUE(hasIssue(nested.issues(), true, "", "not a JSON object"));
}

TEST(LayoutDocument, WrongTypesCountAsAbsentAndEachIsReportedAtItsNode) {
  LayoutDocument doc = LayoutDocument::parse(fixtureText("malformed/Warnings.ccbi"));
  // None of the mistakes in this fixture is fatal, and the rest of the test relies on having a
  // document to look into.
  ASSERT_TRUE(doc.ok()) << dump(doc.issues());
  const auto& issues = doc.issues();
  struct Expected {
    const char* path;
    const char* part;
  };
  const Expected expected[] = {
      {"", "unknown field \"extra\""},
      {"/autoplay", "no timeline \"Nowhere\""},
      {"/root", "\"tag\" must be a whole number"},
      {"/root", "\"position\" must be [x, y]"},
      {"/root/children/0", "unknown field \"unknownField\""},
      {"/root/children/0", "custom \"list\" must be a string, number or boolean"},
      {"/root/children/1", "id \"a\" is already used at /root/children/0"},
      {"/root/children/1/events/0", "positive \"mask\""},
      {"/root/children/1/member", "\"target\" must be one of root, owner"},
      {"/root/children/2", "\"size\" is not used on an include"},
      {"/timelines/0", "no timeline \"Missing\" to chain to"},
      {"/timelines/0/tracks/0", "\"node\" id of a node in this file"},
      {"/timelines/0/tracks/1", "\"property\" must be one of"},
      {"/timelines/0/tracks/2/keys/0", "a whole number 0-255"},
      {"/timelines/0/tracks/2/keys/2", "keys must be in time order"},
      {"/timelines/0/calls/0", "past the timeline's duration"},
      {"/timelines/0/calls/1", "needs \"at\""},
      {"/timelines/1", "already defined"},
      {"/timelines/2", "needs a \"name\""},
  };
  // The false asks for non-fatal issues, so a mistake that became fatal would fail here.
  for (const auto& e : expected) EXPECT_TRUE(hasIssue(issues, false, e.path, e.part)) << e.part << "\n" << dump(issues);

  EXPECT_FALSE(doc.root().fields.tag) << "a wrong type counts as absent";
  EXPECT_FALSE(doc.root().fields.position);
  EXPECT_TRUE(doc.autoplay().empty());
  // The file lists timelines 0 to 2. The second repeats a name and the third has none, so one is
  // left.
  ASSERT_EQ(doc.timelines().size(), 1u);
  const TimelineSpec& t = doc.timelines()[0];
  EXPECT_TRUE(t.next.empty());
  // Track 0 names no node of the file and track 1 has an unknown property; both are gone. Keys out
  // of time order are kept and sorted instead.
  ASSERT_EQ(t.tracks.size(), 1u);
  ASSERT_EQ(t.tracks[0].keys.size(), 2u);
  EXPECT_FLOAT_EQ(t.tracks[0].keys[0].time, 0.2f) << "keys are sorted";
  EXPECT_FLOAT_EQ(t.tracks[0].keys[1].number, 10);
  ASSERT_EQ(t.calls.size(), 1u);
  EXPECT_EQ(t.calls[0].selector, "late");
  // The node that comes later loses the id.
  EXPECT_EQ(doc.root().children[1].id, "") << "a repeated id is dropped";
  EXPECT_FALSE(doc.root().children[1].member);
}

TEST(LayoutDocument, ReadsFieldsBindingsCustomsAndTimelines) {
  LayoutDocument doc = LayoutDocument::parse(fixtureText("CCB/Members.ccbi"));
  ASSERT_TRUE(doc.ok()) << dump(doc.issues());
  EXPECT_TRUE(doc.issues().empty()) << dump(doc.issues());
  // The root counts: root, its two children and the three below the first child make 6.
  EXPECT_EQ(doc.nodeCount(), 6u);
  const NodeSpec& layer = doc.root().children[0];
  EXPECT_EQ(layer.className, "ColorLayer");
  EXPECT_EQ(*layer.fields.tag, 1);
  EXPECT_EQ(*layer.fields.opacity, 128);
  EXPECT_EQ(layer.fields.color->g, 20);
  EXPECT_EQ(layer.member->name, "_panel");
  const NodeSpec& leaf = layer.children[0];
  ASSERT_EQ(leaf.custom.size(), 4u);
  // The order by name, not by place in the file, is what makes the fixed indexes below valid.
  EXPECT_EQ(leaf.custom[0].first, "count") << "customs in name order";
  EXPECT_EQ(leaf.custom[0].second.kind(), CustomValue::Kind::Int);
  EXPECT_EQ(leaf.custom[2].second.kind(), CustomValue::Kind::Float);
  EXPECT_EQ(layer.children[2].member->target, BindTarget::Owner);

  LayoutDocument timed = LayoutDocument::parse(fixtureText("CCB/Timelines.ccbi"));
  ASSERT_TRUE(timed.ok()) << dump(timed.issues());
  EXPECT_EQ(timed.autoplay(), "Begin");
  ASSERT_EQ(timed.timelines().size(), 3u);
  // A chained timeline is held by name, here "Idle", and not as a link to the other entry.
  EXPECT_EQ(timed.timelines()[0].next, "Idle");
  EXPECT_EQ(timed.timelines()[0].tracks[1].keys[1].point, Point(320, 480));
  EXPECT_EQ(timed.timelines()[0].calls.size(), 4u);
}
