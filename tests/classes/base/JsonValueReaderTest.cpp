/*
 * Holds JsonValueReader to jsoncpp's results, with jsoncpp itself run on the same text as the
 * reference. The quick reader takes plain JSON and declines the rest by returning false;
 * readJsonData and readJsonDataOver then let jsoncpp decide, so callers get its outcome either
 * way. Tests that call JsonValueReader directly show what it takes by itself, while those that go
 * through readJsonData show the combined result. The reader remembers key orders between calls, so
 * several tests repeat their texts to cover both the first meeting and later ones.
 */
#include "base/JsonValueReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/JsonFiles.h"
#include "tests/support/JsonSame.h"

using testing_support::jsoncppRead;
using testing_support::sameJsonValue;

namespace {

using namespace std::string_literals;

// The text is a std::string so that it can hold NUL bytes. Rows with a raw NUL need the s suffix,
// since a plain literal would end at the first one.
struct Case {
  std::string text;
  bool quick;  // whether the quick reader takes it, rather than leaving it to jsoncpp
};

// Many rows sit in pairs on either side of a limit. 18446744073709551615 is the largest unsigned
// 64-bit integer and is taken, one more is left; -9223372036854775808 is taken, one less is left.
// 2.2250738585072014e-308, the smallest normal double, is taken, while smaller nonzero ones such
// as 4.9e-324 are left. 0.0e-400 is taken because its digits are zero, but 1e-400 is left. Nesting
// is taken to 256 levels and left from 257, well below jsoncpp's default limit of 1000. Repeated
// keys are taken.
const std::vector<Case> kCases = {
    {R"({"code":0,"desc":"ok","data":{"role":{"id":7,"name":"\u4e2d\u6587","gold":12345678901}}})", true},
    {R"([null,true,false,"",{},[]])", true},
    {" \t\r\n{ \"a\" : [ 1 , 2 ] } \n", true},
    {"0", true},
    {"-0", true},
    {"-0.0", true},
    {"0.0e-400", true},
    {"9223372036854775807", true},
    {"9223372036854775808", true},
    {"18446744073709551615", true},
    {"-9223372036854775808", true},
    {"-2147483649", true},
    {"4294967296", true},
    {"1.5", true},
    {"0.1", true},
    {"1e308", true},
    {"2.2250738585072014e-308", true},
    {"123456789012345678901234567890e-10", true},
    {"-1.7976931348623157e308", true},
    {"1E2", true},
    {R"({"a":1,"a":"two"})", true},
    {R"({"a":{"x":1},"a":{"y":2}})", true},
    {R"({"a":[1,2],"a":[3]})", true},
    {"\"a\\u0000b\"", true},
    {"{\"k\\u0000ey\":1,\"k\":2}", true},
    {R"("\ud83d\ude00 \" \\ \/ \b \f \n \r \t")", true},
    {"\"raw \xff\xfe bytes\"", true},
    {"\"\xc3\xa9\"", true},
    {"18446744073709551616", false},
    {"18446744073709551620", false},
    {"99999999999999999999", false},
    {"-9223372036854775809", false},
    {"-92233720368547758080", false},
    {"1e309", false},
    {"-1e400", false},
    {"1e-400", false},
    {"4.9e-324", false},
    {"2.2250738585072011e-308", false},
    {"1.", false},
    {".5", false},
    {"01", false},
    {"+1", false},
    {"-", false},
    {"1 2", false},
    {"{} x", false},
    {"{}}", false},
    {"[1,]", false},
    {R"({"a":1,})", false},
    {"// note\n{}", false},
    {"{} /* tail */", false},
    {"{\"a\":1 // after\n}", false},
    {"\xef\xbb\xbf{}", false},
    {"'a'", false},
    {"{a:1}", false},
    {"{1:1}", false},
    {"[1\x00]"s, false},
    {"1\x00 2"s, false},
    {"\"a\x00b\""s, false},
    {"\"tab\there\"", false},
    {R"("\ud800")", false},
    {R"("\udc00")", false},
    {R"("\ud800\u0041")", false},
    {R"("\ud800x")", false},
    {"\"\xed\xa0\x80\"", false},
    {R"({"\udc00":1})", false},
    {R"("\x")", false},
    {R"("\u12")", false},
    {"nul", false},
    {"NaN", false},
    {"Infinity", false},
    {"-Infinity", false},
    {"", false},
    {"   ", false},
    {"\"open", false},
    {"[", false},
    {std::string(256, '[') + std::string(256, ']'), true},
    {std::string(257, '[') + std::string(257, ']'), false},
    {std::string(999, '[') + std::string(999, ']'), false},
    {std::string(1001, '[') + std::string(1001, ']'), false},
    {std::string(2000, '{'), false},
};

// Failure traces quote the case, and without the cut the nested rows would fill them with up to
// 2002 brackets.
std::string shown(const std::string& text) { return text.size() > 40 ? text.substr(0, 40) + "..." : text; }

// Runs through readJsonData, so it does not matter here which reader answered. A row moved from
// one reader to the other must still pass this test.
TEST(JsonValueReaderTest, ReadsEveryCaseExactlyAsJsoncpp) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(shown(c.text));
    Json::Value expected;
    const bool expectedRead = jsoncppRead(c.text.data(), c.text.size(), expected);
    Json::Value got;
    EXPECT_EQ(readJsonData(c.text.data(), c.text.size(), got), expectedRead);
    // Compared for refused texts as well: what a failed read leaves in the value must match
    // jsoncpp too.
    EXPECT_TRUE(sameJsonValue(got, expected));
  }
}

TEST(JsonValueReaderTest, TakesPlainJsonAndLeavesTheRestToJsoncpp) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(shown(c.text));
    // The 7 is a marker: a reader that cleared or partly filled the value before declining would
    // lose it.
    Json::Value quick(7);
    EXPECT_EQ(JsonValueReader::read(c.text.data(), c.text.size(), quick), c.quick);
    if (!c.quick) {
      EXPECT_TRUE(sameJsonValue(quick, Json::Value(7))) << "a text left alone leaves the value as it was";
      continue;
    }
    Json::Value expected;
    // Whatever the quick reader takes, jsoncpp must accept as well. A text that only the quick
    // reader accepted would stop the test here.
    ASSERT_TRUE(jsoncppRead(c.text.data(), c.text.size(), expected));
    EXPECT_TRUE(sameJsonValue(quick, expected));
  }
}

// Objects whose keys come in an order read before are built from that shape; each way of parting from it must
// still give what jsoncpp gives. Read in order, each text after the ones that taught the shape.
TEST(JsonValueReaderTest, ReadsObjectsOfALearnedShapeAndThoseThatPartFromItAsJsoncpp) {
  // The first text teaches the order sa, sc, sb, sd. The third ends before sd, the fourth goes on
  // to se, the fifth has sx where sc was due, and the sixth comes back to sa, which must end as 7
  // and not as a second member. The order of the list matters, so new texts belong after the ones
  // whose shape they depart from.
  const std::vector<std::string> texts = {
      R"({"sa":1,"sc":"x","sb":[1,{"n":2}],"sd":null})",
      R"({"sa":2,"sc":"y","sb":[],"sd":{"sa":1,"sc":2,"sb":3,"sd":4}})",
      R"({"sa":3,"sc":"z","sb":[]})",
      R"({"sa":4,"sc":"z","sb":[],"sd":5,"se":6})",
      R"({"sa":5,"sx":"z","sb":[],"sd":5})",
      R"({"sa":6,"sc":"z","sa":7,"sd":5})",
      R"({"sa":8,"sc":"z","sb":{"sa":1,"sc":2},"sd":{"sa":1,"sc":2,"sb":3,"sd":4,"sq":5}})",
      R"({"sc":1,"sa":2,"sb":3,"sd":4})",
      R"({"sa":1})",
      R"({"sa":1,"sc":2,"sb":3,"sd":4,"sd":9})",
      R"([{"sa":1,"sc":2,"sb":3,"sd":4},{"sa":5,"sc":6,"sb":7,"sd":8},{"sa":9,"sc":0,"sb":1},{"sa":1,"sc":2,"sb":3,"sd":4}])",
      // Keys matched in the text as they stand: an escaped spelling, one that runs on, one cut short.
      R"({"sa":1,"s\u0063":2,"sb":3,"sd":4})",
      R"({"sa":1,"scc":2,"sb":3,"sd":4})",
      R"({"sa":1,"s":2,"sb":3,"sd":4})",
      R"({"sa":1,"sc\"":2,"sb":3,"sd":4})",
      // A shape whose keys hold a quote and a backslash is followed by reading each key.
      R"({"q\"1":1,"q\\2":2,"q3":3})",
      R"({"q\"1":4,"q\\2":5,"q3":6})",
      R"({"q\"1":4,"q\"":5,"q3":6})",
  };
  // On the second pass the first texts meet a reader that has already seen every departure, not
  // just the plain shape.
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(text);
      Json::Value expected;
      ASSERT_TRUE(jsoncppRead(text.data(), text.size(), expected));
      Json::Value got;
      // Calls the quick reader itself, since readJsonData would hide a refusal by falling back to
      // jsoncpp.
      ASSERT_TRUE(JsonValueReader::read(text.data(), text.size(), got));
      EXPECT_TRUE(sameJsonValue(got, expected));
    }
  }
}

// Read over what a value holds, the outcome is the value read, whatever the value held: every text read over
// every other (each as the quick reader leaves it, and as jsoncpp does, whose keys are its own), twice, so that
// the second time the shapes are known.
TEST(JsonValueReaderTest, ReadsOverAnyValueAsIfReadAfresh) {
  // The texts differ in what can be reused: the same keys with longer or shorter arrays, keys
  // reordered, missing or added, a member changing between number, object, array and string, and
  // keys with an embedded NUL. The 21 texts make 441 pairs in each pass, including each text over
  // itself.
  const std::vector<std::string> texts = {
      R"({"ra":1,"rb":"x","rc":[1,2,3],"rd":{"x":1,"y":[true]}})",
      R"({"ra":2,"rb":"\u00e9\n","rc":[4],"rd":{"x":2,"y":[false,null]}})",
      R"({"ra":3,"rb":"z","rc":[5,6,7,8,9],"rd":{"x":3,"y":[]}})",
      R"({"rb":"w","ra":4,"rc":[],"rd":{"y":[1],"x":4}})",
      R"({"ra":5,"rb":"v","rc":[1,2,3]})",
      R"({"ra":6,"rb":"v","rc":[1,2,3],"rd":{"x":1,"y":[2]},"re":7})",
      R"({"ra":7,"rx":"v","rc":[1,2,3],"rd":{"x":1,"y":[2]}})",
      R"({"ra":8,"ra":"twice","rc":[1],"rd":{"x":1,"y":[2]}})",
      R"({"ra":{"x":1,"y":[2]},"rb":[1,2],"rc":{"x":1,"y":2},"rd":"flat"})",
      R"([{"id":1,"n":"a","l":[1,2]},{"id":2,"n":"b","l":[3]},{"id":3,"n":"c","l":[]}])",
      R"([{"id":4,"n":"d","l":[]},{"n":"e","id":5,"l":[4,5,6]}])",
      R"([[1,2],[3,{"id":1,"n":"a","l":[]}],[]])",
      "{\"k\\u0000a\":1,\"kb\":2}",
      "{\"k\\u0000a\":3,\"kb\":4}",
      R"({"wrap":{"ra":1,"rb":"x"}})",
      R"({"wrap":{"ra":2,"rb":"y","rc":[]}})",
      R"({"wrap":[{"ra":3}]})",
      R"({})",
      R"([])",
      R"("text")",
      R"(12)",
  };
  // Uses EXPECT because the lambda returns a value; the ASSERT macros return nothing and would not
  // compile in it.
  auto expectedOf = [](const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(jsoncppRead(text.data(), text.size(), value));
    return value;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& before : texts) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(before + " then " + text);
        const Json::Value expected = expectedOf(text);
        Json::Value quick;
        ASSERT_TRUE(JsonValueReader::read(before.data(), before.size(), quick));
        ASSERT_TRUE(JsonValueReader::readOver(text.data(), text.size(), quick));
        EXPECT_TRUE(sameJsonValue(quick, expected));
        // This starting value was built by jsoncpp, so its keys were not put there by the quick
        // reader. Reading over it must neither rely on keys of its own nor mix up who owns them.
        Json::Value owned = expectedOf(before);
        ASSERT_TRUE(JsonValueReader::readOver(text.data(), text.size(), owned));
        EXPECT_TRUE(sameJsonValue(owned, expected));
      }
    }
  }
  // And each over the outcome of all before it, as a reply is read over the last.
  Json::Value chain;
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // The middle pass runs backwards, so each text also follows its other neighbour. At both
      // turns a text is read over itself: pass 0 ends on 12 and pass 1 starts with it, then the
      // same happens with the first text.
      const std::string& text = texts[pass == 1 ? texts.size() - 1 - i : i];
      SCOPED_TRACE("chain: " + text);
      ASSERT_TRUE(JsonValueReader::readOver(text.data(), text.size(), chain));
      EXPECT_TRUE(sameJsonValue(chain, expectedOf(text)));
    }
  }
  // A text it cannot read leaves a value that is still whole; the fallback then reads it afresh.
  Json::Value value = expectedOf(texts[0]);
  const std::string cut = R"({"ra":1,"rb":"x","rc":[1,2)";
  // Unlike read, readOver may already have changed the value when it fails on the unclosed array.
  // What it holds then is not fixed, so the test asks only that it can be copied and compared,
  // which visits every member.
  EXPECT_FALSE(JsonValueReader::readOver(cut.data(), cut.size(), value));
  const Json::Value copy = value;
  EXPECT_TRUE(sameJsonValue(copy, value));
  // Here both readers refuse the text, and the caller gets null rather than a mix of old and new
  // members.
  EXPECT_FALSE(readJsonDataOver(cut.data(), cut.size(), value));
  EXPECT_TRUE(value.isNull());
  // The leading comment makes the quick reader decline, so this success comes from jsoncpp.
  const std::string commented = "// note\n" + texts[1];
  EXPECT_TRUE(readJsonDataOver(commented.data(), commented.size(), value));
  EXPECT_TRUE(sameJsonValue(value, expectedOf(texts[1])));
}

// Each thread learns shapes of its own while their keys are kept for all; a value read on a thread stays whole
// after the thread has ended.
TEST(JsonValueReaderTest, ValuesReadOnThreadsOutliveThem) {
  const std::string text =
      R"([{"tid":1,"tname":"a","tlevel":3},{"tid":2,"tname":"b","tlevel":4},{"tid":3,"tname":"c","tlevel":5}])";
  Json::Value expected;
  ASSERT_TRUE(jsoncppRead(text.data(), text.size(), expected));
  // Sized before the threads start and not resized after, because each thread keeps a reference to
  // its own element. With one element per thread, the results need no lock.
  std::vector<Json::Value> read(4);
  std::vector<std::thread> threads;
  for (Json::Value& out : read)
    threads.emplace_back([&text, &out] {
      // The first rounds teach the thread its shape and later ones build from it. The return value
      // is ignored here; the comparison after the join would show a failed read.
      for (int i = 0; i < 50; ++i) JsonValueReader::read(text.data(), text.size(), out);
    });
  // All threads have ended before anything is compared, so a key stored with its thread would be
  // gone by the time the values are visited.
  for (std::thread& t : threads) t.join();
  for (const Json::Value& value : read) {
    EXPECT_TRUE(sameJsonValue(value, expected));
    Json::Value copy = value;
    EXPECT_TRUE(sameJsonValue(copy, expected));
  }
}

// Whole numbers up to 9223372036854775807 are signed, and from there up to the unsigned limit
// unsigned. A fraction or an exponent makes a real even where the value is whole, so 1e2 is not an
// integer 100.
TEST(JsonValueReaderTest, TypesIntegersAsJsoncpp) {
  struct Number {
    const char* text;
    Json::ValueType type;
  };
  for (const Number& n : {Number{"0", Json::intValue}, Number{"42", Json::intValue},
                          Number{"9223372036854775807", Json::intValue}, Number{"9223372036854775808", Json::uintValue},
                          Number{"-1", Json::intValue}, Number{"-9223372036854775808", Json::intValue},
                          Number{"1.0", Json::realValue}, Number{"1e2", Json::realValue}}) {
    Json::Value value;
    ASSERT_TRUE(JsonValueReader::read(n.text, std::strlen(n.text), value)) << n.text;
    EXPECT_EQ(value.type(), n.type) << n.text;
  }
}

TEST(JsonValueReaderTest, KeepsEmbeddedNulsOfStringsAndKeys) {
  // The source has escapes, not raw NUL bytes, which the reader would decline. Decoded, key and
  // string have three characters each, with the NUL in the middle.
  const std::string text = "{\"a\\u0000b\":\"x\\u0000y\"}";
  Json::Value value;
  ASSERT_TRUE(JsonValueReader::read(text.data(), text.size(), value));
  const Json::Value* member = value.find("a\0b", "a\0b" + 3);
  ASSERT_NE(member, nullptr);
  // The s suffix keeps all three characters; compared with a plain literal, the expected text
  // would be just x.
  EXPECT_EQ(member->asString(), "x\0y"s);
}

}  // namespace
