#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/GameLoaders.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "engine/services/Files.h"
#include "tests/classes/runtime/SceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirs.h"

// The packaged layouts of Resources/ read with the start-up loaders, behind a temporary writable folder that is
// searched first (icons and shadowing layouts that tests write), and a running scene.
struct GameLayoutFixture : SceneFixture {
  void SetUp() override {
    engine::Files::shared().setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    engine::Files::shared().setSearchPaths({writable.path(), ""});
    game_loaders::registerStartupLoaders();
    SceneFixture::SetUp();
  }

  // A file in the writable folder (an icon the texture cache can find, a layout that shadows the packaged one).
  void writeFile(const std::string& name, const std::string& bytes = "icon") {
    std::string path = writable.path() + name;
    std::size_t slash = path.rfind('/');
    engine::Files::shared().makeDirs(path.substr(0, slash));
    engine::Files::shared().writeAtomic(path, bytes);
  }

  // Fills the localisation table from {key: text}.
  static void loadTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    rapidjson::Document d;
    d.SetObject();
    int n = 0;
    for (const auto& [key, text] : texts) {
      rapidjson::Value row(rapidjson::kObjectType);
      row.AddMember("stringId", rapidjson::Value(key.c_str(), d.GetAllocator()), d.GetAllocator());
      row.AddMember("zh", rapidjson::Value(text.c_str(), d.GetAllocator()), d.GetAllocator());
      d.AddMember(rapidjson::Value(std::to_string(++n).c_str(), d.GetAllocator()), row, d.GetAllocator());
    }
    Singleton<L10NPrototype>::getSingleton()->loadFromJson(d);
  }

  // Adds a row read from the JSON text of one object.
  template <class Row>
  static void addRow(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str());
    ASSERT_FALSE(d.HasParseError()) << json;
    auto row = Row::createByJson(d);
    ASSERT_TRUE(row.has_value()) << json;
    DBTableBase<Row, int>::addData(row->getId(), *row);
  }

  testing_support::TempWritableDir writable;
  testing_support::LogCapture logs;
};
