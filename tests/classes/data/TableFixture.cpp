/*
 * Turns JSON text and fixture files into the values of the two JSON libraries the row types read.
 * File helpers read the whole text and hand it to the text parsers. A failure is recorded in the
 * running test and yields a null value instead of stopping it.
 */
#include "tests/classes/data/TableFixture.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <json/reader.h>

#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "tests/support/TempDirs.h"

namespace data_testing {

namespace {

std::string readFixtureText(const std::string& name) {
  std::ifstream in(testing_support::fixturePath("classes/data") + name);
  // ASSERT macros need a void function, so a missing file is only recorded here; the empty text
  // then fails to parse as well.
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

rapidjson::Document parseRapid(const std::string& text) {
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  EXPECT_FALSE(doc.HasParseError()) << text;
  if (doc.HasParseError()) doc.SetNull();
  return doc;
}

Json::Value parseJsonCpp(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  bool ok = reader->parse(text.data(), text.data() + text.size(), &value, &errors);
  EXPECT_TRUE(ok) << errors << text;
  // A failed parse may have filled part of the value, so a fresh null is returned instead.
  return ok ? value : Json::Value();
}

rapidjson::Document rapidFixture(const std::string& name) { return parseRapid(readFixtureText(name)); }

Json::Value jsonCppFixture(const std::string& name) { return parseJsonCpp(readFixtureText(name)); }

// The document is gone when this statement ends, so whatever the table keeps must be its own.
void loadTexts(const std::string& text) { Singleton<L10NPrototype>::getSingleton()->loadFromJson(parseRapid(text)); }

}  // namespace data_testing
