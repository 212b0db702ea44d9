// The texts shown by key: the packaged localisation holds those a first start shows before anything is
// downloaded, and the demo world's localisation, which replaces it at the first download, holds them too.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

#include "account/LoginNames.h"
#include "data/L10NPrototype.h"
#include "engine/ui/Utf8.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/data/TableFixture.h"

using namespace data_testing;

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VALEMOOR_SOURCE_DIR;

// Every text a layout localises, read after its marker as the layout reader does.
void collectLayoutKeys(const Json::Value& node, std::set<std::string>& keys) {
  static const std::string kMarker = "@string\\";
  if (node.isString()) {
    const std::string text = node.asString();
    const std::size_t at = text.find(kMarker);
    if (at != std::string::npos) keys.insert(text.substr(at + kMarker.size()));
  } else if (node.isObject() || node.isArray()) {
    for (const Json::Value& child : node) collectLayoutKeys(child, keys);
  }
}

// Every text a layout writes out itself (not a key), with the file it is in.
void collectLayoutWords(const Json::Value& node, const std::string& file,
                        std::vector<std::pair<std::string, std::string>>& words) {
  if (node.isObject()) {
    for (const std::string& name : node.getMemberNames()) {
      const Json::Value& value = node[name];
      if ((name == "text" || name.rfind("title.", 0) == 0) && value.isString() &&
          value.asString().find("@string\\") == std::string::npos)
        words.emplace_back(file, value.asString());
      else
        collectLayoutWords(value, file, words);
    }
  } else if (node.isArray()) {
    for (const Json::Value& child : node) collectLayoutWords(child, file, words);
  }
}

// Han, kana and the full-width forms: the words of a language the demo does not speak.
bool holdsCjk(const std::string& text) {
  for (const std::string& ch : engine::utf8::characters(text)) {
    const char32_t c = engine::utf8::codePoint(ch);
    if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
  }
  return false;
}

std::set<std::string> layoutKeys() {
  std::set<std::string> keys;
  for (const auto& entry : fs::directory_iterator(kSource / "Resources" / "CCBPublish" / "CCB")) {
    if (entry.path().extension() == ".ccbi") collectLayoutKeys(parseJsonCpp(readDataSetText(entry.path())), keys);
  }
  return keys;
}

// The login road's texts and the network failures a first start can show, and the own-account dialogs the
// login screen opens.
const std::vector<std::string>& loginRoadKeys() {
  static const std::vector<std::string> keys = {
      login_text::kNetworkFailed, login_text::kNoZone, login_text::kChooseZone, login_text::kSyncingPackage,
      login_text::kSyncingZoneTables, login_text::kLoadingTables, login_text::kSyncFailed,
      // the servlet check's no network and failed transfer
      "msg_1", "msg_3",
      // the e-mail binding offer and the account form's hints
      "msg_11", "msg_13", "msg_14", "msg_15", "msg_16", "msg_17"};
  return keys;
}

struct TextsFile {
  const char* name;
  fs::path path;
};

void PrintTo(const TextsFile& f, std::ostream* out) { *out << f.name; }
std::string nameOf(const testing::TestParamInfo<TextsFile>& info) { return info.param.name; }

class PackagedTexts : public testing::TestWithParam<TextsFile> {
 protected:
  void SetUp() override { texts.loadFromJson(parseRapid(readDataSetText(GetParam().path.string()))); }
  L10NPrototype texts;
};

}  // namespace

TEST_P(PackagedTexts, EveryLayoutKeyHasItsText) {
  const std::set<std::string> keys = layoutKeys();
  ASSERT_FALSE(keys.empty());
  for (const std::string& key : keys) EXPECT_TRUE(texts.hasString(key)) << key;
}

TEST_P(PackagedTexts, EveryTextOfTheLoginRoadIsThere) {
  for (const std::string& key : loginRoadKeys()) EXPECT_TRUE(texts.hasString(key)) << key;
}

TEST_P(PackagedTexts, TheTextsSpeakTheDemosOneLanguage) {
  std::size_t count = 0;
  for (const std::string& key : layoutKeys()) {
    EXPECT_FALSE(holdsCjk(texts.getString(key))) << key;
    ++count;
  }
  EXPECT_GT(count, 0u);
}

TEST(PackagedLayouts, WriteOutNoTextOfAnotherLanguageThanTheirTables) {
  std::vector<std::pair<std::string, std::string>> words;
  for (const auto& entry : fs::directory_iterator(kSource / "Resources" / "CCBPublish" / "CCB"))
    if (entry.path().extension() == ".ccbi")
      collectLayoutWords(parseJsonCpp(readDataSetText(entry.path())), entry.path().filename(), words);
  ASSERT_FALSE(words.empty());
  for (const auto& [file, text] : words) EXPECT_FALSE(holdsCjk(text)) << file << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(Files, PackagedTexts,
                         testing::Values(TextsFile{"Packaged", kSource / "Resources" / "Json" / "localization.json"},
                                         TextsFile{"Demo",
                                                   kSource / "devserver" / "data" / "package" / "localization.json"}),
                         nameOf);
