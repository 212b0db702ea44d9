/*
 * Checks both directions of the JSON packet: reply text is parsed into an id, code, message and
 * typed data object, and a message object is written out as text. Typed data depends on
 * platform_packets_codec::init() having registered the classes, so tests that parse replies call
 * it before building a packet. Malformed or mistyped replies do not throw; they leave the affected
 * parts at their defaults.
 */
#include "libs/tolvask/common/support/JSONPacket.h"

#include <gtest/gtest.h>

#include "libs/tolvask/common/platform/PlatformGameMessages.h"
#include "libs/tolvask/common/platform/PlatformPacketsCodec.h"
#include "libs/tolvask/common/platform/PlatformUserMessages.h"

using tolvask::JSONPacket;

namespace {

// One reply text and what the packet must report for it; hasData says only whether data() is
// non-null, not what it holds.
struct ReplyCase {
  const char* name;
  const char* text;
  int code;
  const char* message;
  bool hasData;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// Empty text is the one row where the packet supplies its own error, -1 with a message. Text that
// is not a JSON object gives code 0 and no data, so code 0 alone does not prove a usable reply. A
// member of the wrong type counts as absent: "code":"3" yields 0, not 3. Data needs both a
// registered type and an object value.
const ReplyCase kReplies[] = {
    {"Error", R"({"error":{"code":3,"message":"x"}})", 3, "x", false},
    {"NullData", R"({"type":"CSA_PlatGameData","data":null})", 0, "", false},
    {"UnknownType", R"({"type":"CSA_Nothing","data":{"a":1}})", 0, "", false},
    {"ErrorWithoutCode", R"({"error":{"message":"m"}})", 0, "m", false},
    {"Empty", "", -1, "网络异常！", false},
    {"NotJson", "<html>busy</html>", 0, "", false},
    {"Array", "[1,2]", 0, "", false},
    {"TrailingText", R"({"id":1} x)", 0, "", false},
    {"DataNotAnObject", R"({"type":"CSA_PlatGameData","data":[1]})", 0, "", false},
    {"WrongTypes", R"({"id":"7","error":"bad","type":5,"data":{}})", 0, "", false},
    {"ErrorMembersOfWrongType", R"({"error":{"code":"3","message":4}})", 0, "", false},
    {"GameData", R"({"id":0,"error":{"code":0,"message":""},"type":"CSA_PlatGameData","data":{"cluster_id":7}})", 0, "",
     true},
};

class ReplyText : public testing::TestWithParam<ReplyCase> {
 protected:
  // Runs before each row, so init() has to tolerate being called repeatedly in one process.
  void SetUp() override { tolvask::platform_packets_codec::init(); }
};

}  // namespace

TEST_P(ReplyText, GivesItsCodeMessageAndData) {
  const ReplyCase& c = GetParam();
  JSONPacket packet{std::string(c.text)};
  EXPECT_EQ(packet.code(), c.code);
  EXPECT_EQ(packet.message(), c.message);
  EXPECT_EQ(packet.data() != nullptr, c.hasData);
}

// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, ReplyText, testing::ValuesIn(kReplies),
                         [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// The 200 opening brackets stand in front of a known type name, yet nothing of it may be picked
// up. The code stays 0, as for other unparsable text, and not the -1 of an empty reply.
TEST(JSONPacket, ReplyNestedPastTheDepthLimitIsNoObject) {
  tolvask::platform_packets_codec::init();
  const std::string deep = R"({"type":)" + std::string(200, '[') + R"("CSA_PlatGameList","data":{"games":[]}})";
  JSONPacket packet{deep};
  EXPECT_FALSE(packet.wasObject());
  EXPECT_EQ(packet.code(), 0);
  EXPECT_EQ(packet.data(), nullptr);
}

TEST(JSONPacket, ReplyDataIsBuiltAsTheRegisteredClass) {
  tolvask::platform_packets_codec::init();
  JSONPacket packet{std::string(R"({"id":5,"type":"CSA_PlatGameData","data":{"cluster_id":7,"master":"http://g"}})")};
  EXPECT_EQ(packet.id(), 5);
  // The cast yields null unless the codec built the exact class named by "type", or one derived
  // from it.
  auto* data = dynamic_cast<tolvask::CSA_PlatGameData*>(packet.data());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->f_cluster_id.asInt(), 7);
  EXPECT_EQ(data->f_master.asString(), "http://g");
}

// Members come out sorted by name, not in the order they were set, which is what allows comparing
// whole strings. A field set to 0 is still written, while the packet's own zero id and error are
// left out.
TEST(JSONPacket, RequestCarriesOnlyDataAndType) {
  auto* message = new tolvask::CSQ_PlatGameData();
  message->f_game_id = 1001;
  message->f_client_id = 3;
  message->f_version = "1.2";
  message->f_res_date = Json::Int64(0);
  JSONPacket packet(message);
  EXPECT_EQ(packet.toString(),
            R"({"data":{"client_id":3,"game_id":1001,"res_date":0,"version":"1.2"},"type":"CSQ_PlatGameData"})");
}

// With no field set the payload becomes null rather than {}, but the type is still written.
TEST(JSONPacket, PayloadWithNothingSetIsWrittenAsNull) {
  JSONPacket packet(new tolvask::CSQ_PlatGameList());
  EXPECT_EQ(packet.toString(), R"({"data":null,"type":"CSQ_PlatGameList"})");
}

TEST(JSONPacket, IdAndErrorAreWrittenOnlyWhenNotZero) {
  JSONPacket packet;
  packet.setId(4);
  packet.setError(2, "no");
  EXPECT_EQ(packet.toString(), R"({"error":{"code":2,"message":"no"},"id":4})");
  EXPECT_EQ(JSONPacket().toString(), "{}");
}
