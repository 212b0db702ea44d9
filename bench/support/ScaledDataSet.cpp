/*
 * Builds a larger set of JSON tables from the demo data by repeating rows under shifted ids and
 * suffixed keys. Staging parses the sources, measures their compact text at one copy, derives a
 * copy count from the target size, then builds the texts again at that count and writes them.
 * Sources, texts and kFiles are matched by index alone, so the three must keep the same order and
 * length.
 */
#include "bench/support/ScaledDataSet.h"

#include <fstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "bench/support/BenchDir.h"

namespace bench {
namespace {

// Decides how a table grows. Rows appends shifted copies of array elements, ObjectOfRows repeats
// members under new keys and ids, ObjectOfObjects also shifts the map ids one level further down,
// and Document is copied once whatever the count.
enum class Shape { Rows, ObjectOfRows, ObjectOfObjects, Document };

struct SourceFile {
  const char* name;  // under package/, or the chart under zonetables/1/
  bool zone;
  Shape shape;
  Parser parser;
};

// The files of the table loader, in its order.
const SourceFile kFiles[] = {
    {"localization.json", false, Shape::ObjectOfRows, Parser::RapidJson},
    {"item.json", false, Shape::Rows, Parser::RapidJson},
    {"equip.json", false, Shape::Rows, Parser::RapidJson},
    {"equip_combine.json", false, Shape::Rows, Parser::RapidJson},
    {"card.json", false, Shape::Rows, Parser::RapidJson},
    {"pve.json", false, Shape::ObjectOfRows, Parser::RapidJson},
    {"pveall.json", false, Shape::ObjectOfObjects, Parser::RapidJson},
    {"formation.json", false, Shape::Rows, Parser::RapidJson},
    {"npc.json", false, Shape::Rows, Parser::RapidJson},
    {"dialog.json", false, Shape::ObjectOfRows, Parser::RapidJson},
    {"formula.json", false, Shape::Rows, Parser::RapidJson},
    {"formula_combine.json", false, Shape::Rows, Parser::RapidJson},
    {"r_worldpar", true, Shape::Document, Parser::JsonCpp},
    {"role_base.json", false, Shape::Document, Parser::JsonCpp},
    {"card_exp.json", false, Shape::Rows, Parser::RapidJson},
    {"card_evo.json", false, Shape::Rows, Parser::RapidJson},
    {"skin.json", false, Shape::Rows, Parser::RapidJson},
    {"skill.json", false, Shape::Rows, Parser::RapidJson},
    {"recharge.json", false, Shape::Rows, Parser::RapidJson},
    {"r_mall", true, Shape::Rows, Parser::RapidJson},
    {"viprole.json", false, Shape::Rows, Parser::RapidJson},
    {"role_exp.json", false, Shape::Rows, Parser::RapidJson},
    {"buff.json", false, Shape::Rows, Parser::RapidJson},
    {"task.json", false, Shape::Rows, Parser::RapidJson},
    {"task_reward.json", false, Shape::Rows, Parser::RapidJson},
    {"challenge.json", false, Shape::Rows, Parser::RapidJson},
    {"vipTask.json", false, Shape::Rows, Parser::RapidJson},
    {"equipunactive.json", false, Shape::Rows, Parser::RapidJson},
    {"landingaddup.json", false, Shape::Rows, Parser::RapidJson},
    {"starreward.json", false, Shape::Rows, Parser::RapidJson},
    {"r_bossbase", true, Shape::Rows, Parser::JsonCpp},
    {"r_bosswar", true, Shape::Rows, Parser::JsonCpp},
    {"r_activity", true, Shape::Rows, Parser::JsonCpp},
    {"equiplvup.json", false, Shape::Rows, Parser::JsonCpp},
    {"handbook.json", false, Shape::Rows, Parser::RapidJson},
    {"equipbook.json", false, Shape::Rows, Parser::RapidJson},
    {"fb_prize.json", false, Shape::Rows, Parser::RapidJson},
    {"fate.json", false, Shape::Rows, Parser::RapidJson},
    {"assist.json", false, Shape::Rows, Parser::RapidJson},
    {"towerformation.json", false, Shape::Rows, Parser::RapidJson},
    {"servergacha.json", false, Shape::Rows, Parser::RapidJson},
};

// Copy c of a row lives c * kIdStep above it; maps step less, as map and point make one id (map * 1000 + point).
constexpr int kIdStep = 1000000;
// With kIdStep instead, copy 3 would move a map by 3000000, and map * 1000 would pass the range of
// a 32-bit int; with this step it moves by 30000, which adds 30000000 to the combined id.
constexpr int kMapStep = 10000;

using Allocator = rapidjson::Document::AllocatorType;

// A missing key or a value that is not an int leaves the row as it was, so callers need not check
// the row's fields first.
void shiftInt(rapidjson::Value& row, const char* key, int by) {
  auto it = row.FindMember(key);
  if (it != row.MemberEnd() && it->value.IsInt()) it->value.SetInt(it->value.GetInt() + by);
}

// The allocator makes SetString copy the characters, which is needed because text is gone when the
// function returns. Like shiftInt, it passes over a missing or unsuitable member.
void suffixText(rapidjson::Value& row, const char* key, const std::string& suffix, Allocator& a) {
  auto it = row.FindMember(key);
  if (it == row.MemberEnd() || !it->value.IsString()) return;
  std::string text = std::string(it->value.GetString(), it->value.GetStringLength()) + suffix;
  it->value.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), a);
}

// The row's own id is its first member.
void shiftRowId(rapidjson::Value& row, int by) {
  // Depends on member order in the source JSON: a row whose first member is not an int is copied
  // with its id unchanged.
  if (row.IsObject() && row.MemberBegin() != row.MemberEnd() && row.MemberBegin()->value.IsInt())
    row.MemberBegin()->value.SetInt(row.MemberBegin()->value.GetInt() + by);
}

// The returned value lives in the memory of a, so the document owning that allocator must outlive
// it.
rapidjson::Value scaled(const rapidjson::Value& source, Shape shape, int copies, Allocator& a) {
  if (shape == Shape::Document || copies <= 1) return rapidjson::Value(source, a);
  rapidjson::Value out(source.GetType());
  for (int c = 0; c < copies; ++c) {
    // Copy 0 keeps its original keys and ids, so references to the demo rows still resolve; in
    // copy 2 a key "abc" becomes "abc~2".
    const std::string suffix = c == 0 ? std::string() : "~" + std::to_string(c);
    if (shape == Shape::Rows && source.IsArray()) {
      for (const auto& row : source.GetArray()) {
        // A deep copy, because the source is const and is read again for each further copy.
        // PushBack then moves it into out rather than copying it a second time.
        rapidjson::Value copy(row, a);
        shiftRowId(copy, c * kIdStep);
        out.PushBack(copy, a);
      }
    } else if (source.IsObject()) {
      for (const auto& member : source.GetObject()) {
        // The suffix keeps member names distinct between copies; AddMember itself does not look
        // for duplicates.
        std::string key = std::string(member.name.GetString(), member.name.GetStringLength()) + suffix;
        rapidjson::Value copy(member.value, a);
        if (shape == Shape::ObjectOfRows && copy.IsObject()) {
          shiftInt(copy, "iD", c * kIdStep);
          suffixText(copy, "stringId", suffix, a);
        } else if (copy.IsObject()) {
          // Here the map id sits in the member's own child objects, so the shift is applied to
          // each child and not to the member.
          for (auto& inner : copy.GetObject()) {
            if (inner.value.IsObject()) shiftInt(inner.value, "mapID", c * kMapStep);
          }
        }
        out.AddMember(rapidjson::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size()), a), copy, a);
      }
    }
  }
  return out;
}

// Zone entries in kFiles carry no extension and package entries do: "r_mall" is read from
// zonetables/1/r_mall.json and staged as "r_mall_1.json", while "item.json" keeps its name.
std::string sourcePath(const SourceFile& f) {
  std::string data = sourceRoot() + "devserver/data/";
  return f.zone ? data + "zonetables/1/" + f.name + ".json" : data + "package/" + f.name;
}

std::string stagedName(const SourceFile& f) { return f.zone ? std::string(f.name) + "_1.json" : f.name; }

std::string compactText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The compact text of every file with the given number of copies.
std::vector<std::string> scaledTexts(const std::vector<rapidjson::Document>& sources, int copies) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // The scaled value uses this document's allocator, so it is turned into text before the
    // document ends with the iteration. Only one grown table is held in memory at a time.
    rapidjson::Document out;
    rapidjson::Value v = scaled(sources[i], kFiles[i].shape, copies, out.GetAllocator());
    texts.push_back(compactText(v));
  }
  return texts;
}

std::size_t totalSize(const std::vector<std::string>& texts) {
  std::size_t n = 0;
  for (const auto& t : texts) n += t.size();
  return n;
}

}  // namespace

// Expects dir to end in a separator, since file names are appended to it directly.
ScaledDataSet stageScaledDataSet(const std::string& dir, std::size_t targetBytes) {
  std::vector<rapidjson::Document> sources(std::size(kFiles));
  for (std::size_t i = 0; i < sources.size(); ++i) sources[i].Parse(readFileBytes(sourcePath(kFiles[i])).c_str());
  // Measured on compact text, the form that gets written, so whitespace in the source files does
  // not distort the copy count.
  const std::size_t once = totalSize(scaledTexts(sources, 1));
  ScaledDataSet set;
  // Adding half of once rounds to the nearest count: with once at 4 MB, a 10 MB target gives (10 +
  // 2) / 4 = 3 copies and a 9 MB target gives 2. The result is approximate, as Document files do
  // not grow while suffixes and longer ids add bytes.
  set.copies = once == 0 ? 1 : static_cast<int>((targetBytes + once / 2) / once);
  // A target below half of the original size rounds to 0, yet the tables must still hold their own
  // rows once.
  if (set.copies < 1) set.copies = 1;
  std::vector<std::string> texts = scaledTexts(sources, set.copies);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    StagedFile staged{dir + stagedName(kFiles[i]), kFiles[i].parser};
    // Binary mode prevents newline translation, so the size on disk matches the bytes counted
    // below. The temporary stream closes at the end of this statement.
    std::ofstream(staged.path, std::ios::binary) << texts[i];
    set.files.push_back(staged);
    set.bytes += texts[i].size();
  }
  return set;
}

}  // namespace bench
