#pragma once

#include <gtest/gtest.h>

#include <json/reader.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/GameLoaders.h"
#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "data/User.h"
#include "engine/input/TouchRouter.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDirs.h"

// The game's packaged layouts with the test configuration files of tests/fixtures/runtime/manager/Json in
// front (music, locks, hero sounds, weather), a writable folder, the start-up loaders, a fake HTTP transport
// and a zone at http://zone.test whose session is kept in `session`.
struct ManagerFixture : ::testing::Test {
  void SetUp() override {
    engine::Files& files = engine::Files::shared();
    files.setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    files.setSearchPaths({testing_support::fixturePath("runtime/manager/Json"), "CCBPublish/CCB", ""});
    game_loaders::registerStartupLoaders();
    http = testing_support::FakeHttp::install();
    RuntimeLinks& links = RuntimeLinks::shared();
    links.sessionId = [this] { return session; };
    links.servletUrl = [this](const std::string& servlet) {
      return "http://zone.test/" + servlet + (session.empty() ? "" : "?gsessionId=" + session);
    };
    links.connectChannel = [this] { ++connects; };
    gm = GameManager::sharedGameManager();
  }
  // The links capture the fixture, and tests add their own (tutorial hooks on their locals among them).
  void TearDown() override { RuntimeLinks::shared() = RuntimeLinks(); }

  static Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
    return v;
  }
  static void merge(const std::string& text) { User::Self()->LoadFromJson(parse(text)); }
  // Replaces the localised texts.
  static void texts(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    Singleton<L10NPrototype>::getSingleton()->loadFromJson(doc);
  }
  // The nodes of a kind among the running scene's children.
  template <class T>
  static std::vector<T*> onScreen() {
    std::vector<T*> found;
    if (engine::Scene* scene = engine::Stage::shared().running())
      for (engine::Node* child : scene->children())
        if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    return found;
  }
  // Runs a first scene (no transition) and lets it enter.
  void start(int id) {
    gm->runSceneWithID(id, kTransitionNone);
    f.step();
  }
  int topTag() const {
    engine::Scene* top = engine::Stage::shared().top();
    return top ? top->tag() : -100;
  }

  testing_support::FrameStepper f;
  testing_support::TempWritableDir writable;
  testing_support::FakeHttp* http = nullptr;
  GameManager* gm = nullptr;
  std::string session;
  int connects = 0;
};
