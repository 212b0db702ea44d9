// Which tutorial a trigger starts, the done set and the done report.
#include "runtime/TutorialConfig.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include "data/User.h"
#include "devserver/src/net/FormCodec.h"
#include "engine/services/Files.h"
#include "net/HttpHost.h"
#include "runtime/GameManager.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/TempDirs.h"

namespace {

// Puts a fake HTTP layer and a fixture configuration under the tutorial settings. State goes in
// through the helpers as JSON, and what was sent is read back from the recorded requests.
class TutorialConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    http = testing_support::FakeHttp::install();
    // The address and the session id both appear in the report's URL, which reports() compares in
    // full.
    HttpHost::Host()->setBaseAddress("http://zone.test");
    HttpHost::Host()->setSessionId("S1");
  }
  static TutorialConfig* config() { return TutorialConfig::sharedTutorialConfig(); }
  // Takes the text of a JSON array and wraps it in a reply object, so the list passes through the
  // same loader as a server's answer.
  static void done(const std::string& names) {
    Json::Value reply;
    Json::Reader().parse(R"({"tutorial":)" + names + "}", reply);
    config()->loadDoneTutorialsFromJson(reply);
  }
  static void merge(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    User::Self()->LoadFromJson(v);
  }
  // The "data" field of each report, as the server reads it.
  std::vector<Json::Value> reports() const {
    // Decodes each recorded body as a form, then parses the field's value as JSON, checking URL,
    // method and field name on the way, so callers only need to look at the content.
    std::vector<Json::Value> out;
    for (const engine::HttpRequestData& r : http->requests()) {
      EXPECT_EQ(r.url, "http://zone.test/RoleBaseServlet?gsessionId=S1");
      EXPECT_EQ(r.method, engine::HttpMethod::Post);
      for (const auto& [field, value] : devserver::net::parseForm(std::string(r.body.begin(), r.body.end()))) {
        Json::Value data;
        EXPECT_EQ(field, "data");
        EXPECT_TRUE(Json::Reader().parse(value, data)) << value;
        out.push_back(data);
      }
    }
    return out;
  }

  testing_support::FixtureResources res{"runtime/tutorial-config", {"Json"}};
  testing_support::FakeHttp* http = nullptr;
};

}  // namespace

TEST_F(TutorialConfigTest, SmallerNameByBytesStartsFirst) {
  // Names are compared as text: "1001" comes before "201" because '1' is below '2', although the
  // number is larger. Marking the first one done uncovers the second.
  EXPECT_EQ(config()->getTutorialName("both"), "1001");
  config()->setTutorialDone("1001");
  EXPECT_EQ(config()->getTutorialName("both"), "201");
}

TEST_F(TutorialConfigTest, TutorialWithoutConditionsMatchesAnyTrigger) {
  // "999" answers an unknown and even an empty trigger until it is done; after that an empty name
  // means that no tutorial starts.
  EXPECT_EQ(config()->getTutorialName("nothing-else"), "999");
  EXPECT_EQ(config()->getTutorialName(""), "999");
  done(R"(["999"])");
  EXPECT_EQ(config()->getTutorialName("nothing-else"), "");
}

TEST_F(TutorialConfigTest, ConditionsHoldOnlyForThePlayersState) {
  // "999" would answer every trigger below and hide the empty results, so it is marked done first.
  done(R"(["999"])");
  struct Case {
    const char* trigger;
    const char* expected;
  };
  // Nothing set up yet.
  for (const Case& c : {Case{"or", ""}, Case{"pos", ""}, Case{"pos-bad", ""}, Case{"map", ""}, Case{"passed", ""},
                        Case{"chain", ""}, Case{"wrong", ""}, Case{"listed", ""}, Case{"values-bad", "2002"}})
    EXPECT_EQ(config()->getTutorialName(c.trigger), c.expected) << c.trigger;

  // This state meets the conditions behind "pos", "map" and "passed". "chain" stays empty because
  // it also waits for another tutorial to be done.
  merge(R"({"role":{"mapId":103,"orderId":7},"pve":[{"modifyType":1,"pveId":104,"status":1}]})");
  GameManager::sharedGameManager()->selectMap(103);  // also the role's map
  for (const Case& c : {Case{"pos", "170"}, Case{"pos-bad", ""}, Case{"map", "180"}, Case{"passed", "181"},
                        Case{"chain", ""}, Case{"wrong", ""}, Case{"or", ""}})
    EXPECT_EQ(config()->getTutorialName(c.trigger), c.expected) << c.trigger;

  // Loading a list adds to the done set: were "999" forgotten here, "pos" would return it below.
  // Raising the order from 7 to 8 closes "pos" again, so conditions are tested against the
  // player's current state.
  done(R"(["150"])");
  EXPECT_EQ(config()->getTutorialName("chain"), "190");
  merge(R"({"role":{"orderId":8}})");
  EXPECT_EQ(config()->getTutorialName("pos"), "");
}

TEST_F(TutorialConfigTest, GroupNameMarksTheWholeGroupDone) {
  // The number among the names is passed over without losing the entries on either side of it.
  done(R"(["group1", 7, "999"])");
  // "group1" covers the names from 100 to 199; 200 already belongs to the next group.
  for (const char* name : {"100", "150", "199"}) EXPECT_TRUE(config()->hasDoneTutorial(name)) << name;
  EXPECT_FALSE(config()->hasDoneTutorial("200"));
  EXPECT_EQ(config()->getTutorialName("group"), "");
  // "150" is done through its group, so marking it again must send nothing.
  config()->setTutorialDone("150");
  EXPECT_TRUE(http->requests().empty());
}

TEST_F(TutorialConfigTest, MarkingDoneReportsNameAndGroupOnce) {
  config()->setTutorialDone("1203");
  config()->setTutorialDone("1203");
  std::vector<Json::Value> sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["type"], 2);
  // 1203 without its last two digits is 12, hence the group sent along with the name.
  EXPECT_EQ(sent[0]["name"], "1203,group12");
  EXPECT_TRUE(config()->hasDoneTutorial("1203"));
}

TEST_F(TutorialConfigTest, ReportCarriesAnyTextIntact) {
  // The quote and backslash need escaping in JSON, and the ampersand, equals sign, plus, percent
  // and space need it in a form, so both layers must be applied for the text to come back
  // unchanged.
  const std::string name = "a\"b\\c&d=e+f %g,group0";
  config()->sendTutorialDoneMsg(name);
  std::vector<Json::Value> sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["name"].asString(), name);
  EXPECT_EQ(sent[0].size(), 2u);
}

TEST_F(TutorialConfigTest, ReportedEntriesMarkTheirNameAndGroupDone) {
  // An entry has the form in which a report is sent, split at the comma. "1250" is named nowhere
  // and is done only through "group12".
  done(R"(["1203,group12", "201"])");
  for (const char* name : {"1203", "1250", "201"}) EXPECT_TRUE(config()->hasDoneTutorial(name)) << name;
  EXPECT_FALSE(config()->hasDoneTutorial("1001"));
  EXPECT_EQ(config()->getTutorialName("both"), "1001");
}

TEST_F(TutorialConfigTest, ClearEmptiesTheDoneSet) {
  done(R"(["1001", "group2"])");
  // "1001" is done by name and "201" through "group2", which leaves only the tutorial without
  // conditions.
  EXPECT_EQ(config()->getTutorialName("both"), "999");
  config()->clear();
  EXPECT_FALSE(config()->hasDoneTutorial("1001"));
  EXPECT_EQ(config()->getTutorialName("both"), "1001");
}

TEST_F(TutorialConfigTest, ValuesOfATutorial) {
  EXPECT_EQ(config()->getTutorialCcbiFilename("2001"), "CCBPublish/CCB/Values.ccbi");
  EXPECT_EQ(config()->getTutorialDialogId("2001"), 3);
  EXPECT_EQ(config()->getTutorialSFX("2001"), "tick.mp3");
  // Names without usable values, unknown ones included, give empty text and 0.
  for (const char* name : {"2002", "3000", "unknown"}) {
    EXPECT_EQ(config()->getTutorialCcbiFilename(name), "") << name;
    EXPECT_EQ(config()->getTutorialDialogId(name), 0) << name;
    EXPECT_EQ(config()->getTutorialSFX(name), "") << name;
  }
}

TEST(TutorialConfig, GroupNames) {
  struct Case {
    const char* name;
    const char* group;
  };
  // The group is the leading number without its last two digits: 1203 gives 12 and 99 gives 0.
  // Reading stops at the first character that is no digit, so "1001x" gives 10 and "12ab" gives 0.
  // Leading zeros vanish, and the 30-digit name keeps 28 digits, more than a 64-bit integer could
  // hold.
  for (const Case& c :
       {Case{"101", "group1"}, Case{"199", "group1"}, Case{"1203", "group12"}, Case{"99", "group0"},
        Case{"0150", "group1"}, Case{"abc", "group0"}, Case{"12ab", "group0"}, Case{"", "group0"},
        Case{"1001x", "group10"}, Case{"123456789012345678901234567890", "group1234567890123456789012345678"}})
    EXPECT_EQ(TutorialConfig::calcGroupName(c.name), c.group) << c.name;
}

TEST(TutorialConfig, MissingFileStartsNothing) {
  testing_support::FixtureResources res("runtime/hub", {"NoSuchFolder"});
  EXPECT_EQ(TutorialConfig::sharedTutorialConfig()->getTutorialName("main"), "");
  EXPECT_EQ(TutorialConfig::sharedTutorialConfig()->getTutorialName(""), "");
}
