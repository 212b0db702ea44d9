/*
 * Writes small files into a temporary folder and checks what the synchronous, asynchronous and
 * in-memory JSON readers make of them, then what the savers leave on disk. Text goes through the
 * packing helper, where wanted, then the writing helper, and the path it returns goes to the
 * reader under test. The forms report failure differently: the value readers return false, the
 * in-memory document reader returns true and keeps the error in the document, and the asynchronous
 * ones hand over a null value or a document with an error. Asynchronous results arrive while
 * frames are stepped, so those tests step before they compare.
 */
#include "base/JsonFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/Codec.h"
#include "engine/services/Files.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDirs.h"

using engine::codec::Format;
using testing_support::FrameStepper;
using testing_support::TempWritableDir;

namespace {

// The raw string keeps the backslash, so the file holds the six ASCII characters of the escape and
// the reader has to decode them.
const std::string kJson = R"({"id":7,"name":"\u4e2d","rows":[1,2,3]})";

// The stream is a temporary, destroyed at the end of its statement, so the bytes are flushed and
// the file closed before the path is returned. Folder and name are joined without a separator, so
// the folder's path must end in one.
std::string write(const TempWritableDir& dir, const std::string& name, const std::string& bytes) {
  std::ofstream(dir.path() + name, std::ios::binary) << bytes;
  return dir.path() + name;
}

// Gives base64 over a zlib or gzip stream, broken after ten characters. The cut needs at least
// ten, and even an empty text has them: zlib makes 8 bytes of it, which is 12 characters.
std::string packed(const std::string& json, Format format) {
  engine::codec::Bytes z = engine::codec::deflate(json, format);
  std::string b64 = engine::codec::base64Encode(z);
  return b64.substr(0, 10) + "\n" + b64.substr(10) + "\n";  // line breaks are skipped
}

// Binary mode keeps the line end as it was written, so the save test can compare exact bytes. A
// file that cannot be opened gives an empty string, the same as an empty file.
std::string readBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(JsonFiles, LoadJsonFileReadsPlainAndPackedForms) {
  TempWritableDir dir;
  // The failing rows stop at different stages: text that is neither JSON nor packed, base64 over
  // bytes that are no compressed stream, a good stream whose content is not JSON, and no bytes at
  // all.
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"plain.json", kJson, true},
      {"zlib.json", packed(kJson, Format::Zlib), true},
      {"gzip.json", packed(kJson, Format::Gzip), true},
      {"garbage.json", "not json at all", false},
      {"b64-not-zlib.json", engine::codec::base64Encode(std::string("plain bytes")), false},
      {"b64-not-json.json", packed("still not json", Format::Zlib), false},
      {"empty.json", "", false},
  };
  for (const auto& c : cases) {
    Json::Value v;
    EXPECT_EQ(loadJsonFile(write(dir, c.name, c.bytes), v), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(v["id"].asInt(), 7) << c.name;
      // U+4E2D splits into the bits 0100, 111000 and 101101, which UTF-8 stores as E4 B8 AD.
      EXPECT_EQ(v["name"].asString(), "\xE4\xB8\xAD") << c.name;
      EXPECT_EQ(v["rows"].size(), 3u) << c.name;
    }
  }
  Json::Value v;
  EXPECT_FALSE(loadJsonFile(dir.path() + "missing.json", v));
  EXPECT_FALSE(loadJsonFile(static_cast<const char*>(nullptr), v));
}

TEST(JsonFiles, LoadJsonFileFindsNamesThroughTheSearchPathWithComments) {
  // The load below gives a bare name with no folder, so it succeeds only if the search path leads
  // to the file.
  testing_support::FixtureResources resources("runtime", {"Json/"});
  Json::Value v;
  ASSERT_TRUE(loadJsonFile("commented.json", v));
  EXPECT_EQ(v["name"].asString(), "BGM");
  EXPECT_EQ(v["volume"].asInt(), 3);
}

// The text over the cap is 17,825,796 bytes once inflated, though the file itself is small. The
// second text has the same form with 1,048,580 bytes and loads, which shows that size, not form,
// caused the refusal.
TEST(JsonFiles, PackedStreamInflatingPastTheCapIsRefused) {
  TempWritableDir dir;
  const std::string big = "[\"" + std::string(17u << 20, 'a') + "\"]";  // just over the cap, compresses to little
  Json::Value v;
  EXPECT_FALSE(loadJsonFile(write(dir, "bomb.json", packed(big, Format::Zlib)), v));
  const std::string fits = "[\"" + std::string(1u << 20, 'a') + "\"]";
  EXPECT_TRUE(loadJsonFile(write(dir, "fits.json", packed(fits, Format::Gzip)), v));
}

// With a document, the return value says nothing about the text: null, empty and broken input all
// return true, and HasParseError must be asked before the content is used. With a value, the same
// inputs return false.
TEST(JsonFiles, ReadJsonDataValueAndDocumentForms) {
  std::vector<char> empty;
  Json::Value v;
  EXPECT_FALSE(readJsonData(&empty, v));
  EXPECT_FALSE(readJsonData(nullptr, v));
  rapidjson::Document d;
  EXPECT_TRUE(readJsonData(&empty, d));
  EXPECT_TRUE(d.HasParseError());
  EXPECT_TRUE(readJsonData(nullptr, d));
  EXPECT_TRUE(d.HasParseError());

  std::vector<char> body(kJson.begin(), kJson.end());
  ASSERT_TRUE(readJsonData(&body, v));
  EXPECT_EQ(v["id"].asInt(), 7);
  // The document still holds the error from the null read above, so this also shows that a good
  // read clears it.
  ASSERT_TRUE(readJsonData(&body, d));
  ASSERT_FALSE(d.HasParseError());
  EXPECT_EQ(d["id"].GetInt(), 7);

  std::vector<char> bad{'{', '"'};
  EXPECT_FALSE(readJsonData(&bad, v));
  EXPECT_TRUE(readJsonData(&bad, d));
  EXPECT_TRUE(d.HasParseError());
}

TEST(JsonFiles, ReadJsonDataReadsBytesInPlace) {
  Json::Value v;
  EXPECT_FALSE(readJsonData(nullptr, 0, v));
  EXPECT_FALSE(readJsonData(kJson.data(), 0, v));
  // The closing brace still stands in memory just after the given length. A reader that ran past
  // the length would find it and succeed.
  EXPECT_FALSE(readJsonData(kJson.data(), kJson.size() - 1, v)) << "a text broken off is not JSON";
  ASSERT_TRUE(readJsonData(kJson.data(), kJson.size(), v));
  EXPECT_EQ(v["id"].asInt(), 7);
}

// Unlike a saved file, this text has no line end. Reading it back and comparing whole values
// catches a change of type that the text alone might hide.
TEST(JsonFiles, CompactTextIsOneLineThatReadsBackTheSame) {
  Json::Value v;
  v["list"].append(1);
  v["name"] = "a b";
  const std::string text = compactJsonText(v);
  EXPECT_EQ(text, "{\"list\":[1],\"name\":\"a b\"}");
  Json::Value back;
  ASSERT_TRUE(readJsonData(text.data(), text.size(), back));
  EXPECT_EQ(back, v);
}

TEST(JsonFiles, TextNestedDeepIsReadOrRefusedWithoutACrash) {
  // Past the value reader's nesting limit: refused, with nothing half read.
  std::vector<char> deep(2000, '[');
  // Starting from 7 rather than null makes the check below prove that the refusal itself cleared
  // the value.
  Json::Value v(7);
  EXPECT_FALSE(readJsonData(&deep, v));
  EXPECT_TRUE(v.isNull());
  TempWritableDir dir;
  EXPECT_FALSE(loadJsonFile(write(dir, "deep.json", std::string(deep.begin(), deep.end())), v));

  // The document reader keeps no stack of its own: unfinished text is a parse error, finished text a document.
  std::vector<char> unfinished(300000, '[');
  rapidjson::Document d;
  EXPECT_TRUE(readJsonData(&unfinished, d));
  EXPECT_TRUE(d.HasParseError());
  std::string finished = std::string(300000, '[') + std::string(300000, ']');
  std::vector<char> whole(finished.begin(), finished.end());
  ASSERT_TRUE(readJsonData(&whole, d));
  EXPECT_FALSE(d.HasParseError());
  EXPECT_TRUE(d.IsArray());
}

// The five files are requested at once and the results compared as one list, so the callbacks must
// also come in the order of the requests. The deep text has 600,000 brackets, enough to overflow
// the stack of a reader that recursed once per level.
TEST(JsonFiles, AsyncDocumentsReadTextsEscapesAndDeepNestingAsTheDirectReaderDoes) {
  FrameStepper f;
  TempWritableDir dir;
  const std::string deep = std::string(300000, '[') + std::string(300000, ']');
  const std::string texts[] = {
      R"({"a": "x\"y\u00e9\n", "b": ["", "z"], "c": {"d": 1.5}})",
      deep,
      std::string(300000, '['),
      R"({"a": 1} trailing)",
      "",
  };
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < std::size(texts); ++i) paths.push_back(write(dir, std::to_string(i) + ".json", texts[i]));
  std::vector<std::string> read;  // "error" or the document written back
  for (const std::string& path : paths) {
    loadJsonFileAsync(path.c_str(), [&](const rapidjson::Document& d) {
      // The error is asked first because a failed document has no members to look up, and the
      // array next because the deep text has no member named a. What remains is an object,
      // recorded by that member's string.
      read.push_back(d.HasParseError() ? "error" : d.IsArray() ? "array" : std::string(d["a"].GetString()));
    });
  }
  ASSERT_TRUE(f.stepUntilReal([&] { return read.size() == std::size(texts); }));
  EXPECT_EQ(read, (std::vector<std::string>{"x\"y\u00e9\n", "array", "error", "error", "error"}));

  // A document that holds an earlier error reads the next text afresh.
  rapidjson::Document d;
  std::vector<char> broken{'{'};
  std::vector<char> good{'[', '1', ']'};
  readJsonData(&broken, d);
  ASSERT_TRUE(d.HasParseError());
  readJsonData(&good, d);
  EXPECT_FALSE(d.HasParseError());
  EXPECT_TRUE(d.IsArray());
}

// The gzip file that loadJsonFile accepts is refused here: its base64 text is parsed as JSON
// directly and fails just as the missing file does.
TEST(JsonFiles, AsyncFormsParseWithoutTheBase64Step) {
  FrameStepper f;
  TempWritableDir dir;
  const std::string plain = write(dir, "plain.json", kJson);
  const std::string zipped = write(dir, "gzip.json", packed(kJson, Format::Gzip));
  std::vector<Json::Value> values;
  std::vector<bool> documentsOk;
  for (const std::string& path : {plain, zipped, dir.path() + "missing.json"}) {
    loadJsonFileAsync(path.c_str(), [&](Json::Value v) { values.push_back(v); });
    loadJsonFileAsync(path.c_str(), [&](const rapidjson::Document& d) {
      documentsOk.push_back(!d.HasParseError() && d.IsObject() && d["id"].GetInt() == 7);
    });
  }
  // Each path asks for its value before its document, so waiting for three documents is taken to
  // cover the values too; the next check confirms it.
  ASSERT_TRUE(f.stepUntilReal([&] { return documentsOk.size() == 3; }));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0]["id"].asInt(), 7);
  EXPECT_TRUE(values[1].isNull());
  EXPECT_TRUE(values[2].isNull());
  EXPECT_EQ(documentsOk, (std::vector<bool>{true, false, false}));
}

TEST(JsonFiles, SaveJsonFileWritesOneCompactLine) {
  TempWritableDir dir;
  Json::Value v;
  v["a"] = 1;
  v["b"].append("x\xE4\xB8\xAD");
  v["c"] = Json::Value();
  const std::string path = dir.path() + "r_mall_1.json";
  // The target exists beforehand, so the save has to replace it. Had it appended or overwritten in
  // part, some of the old contents would show in the comparison.
  write(dir, "r_mall_1.json", "old contents");
  ASSERT_TRUE(saveJsonFile(path, v));
  // Characters beyond ASCII are written as escapes, a null member keeps its key, and the line ends
  // in a newline.
  EXPECT_EQ(readBack(path), "{\"a\":1,\"b\":[\"x\\u4e2d\"],\"c\":null}\n");
  Json::Value back;
  ASSERT_TRUE(loadJsonFile(path, back));
  EXPECT_EQ(back, v);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

// Three targets that cannot be written: one in a folder that does not exist, one where a folder
// stands, and the folder's own path. The nested folder shows that what stood there survives, and
// the count of zero that no partial or temporary file stays behind.
TEST(JsonFiles, FailedSaveReturnsFalseAndKeepsWhatWasThere) {
  TempWritableDir dir;
  Json::Value v;
  v["a"] = 1;
  EXPECT_FALSE(saveJsonFile(dir.path() + "no-such-folder/t.json", v));
  std::filesystem::create_directories(dir.path() + "taken/inside");
  EXPECT_FALSE(saveJsonFile(dir.path() + "taken", v));  // a folder stands there
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "taken/inside"));
  EXPECT_FALSE(saveJsonFile(dir.path(), v));
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 0u);
}
