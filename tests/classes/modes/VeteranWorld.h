#pragma once

#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/NodeUtil.h"
#include "battle/BattleScene.h"
#include "battle/BattleScore.h"
#include "data/PrototypeLoader.h"
#include "devserver/World.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "net/HttpHost.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/SceneIds.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/modes/ZoneLogin.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TouchInjector.h"

// The demo data loaded by the table loader, the local server's demo world over loopback, and one of its seeded
// roles logged in (channel account and player file of one name), with the player as the enter-game reply
// makes it.
class SeededWorld : public ManagerFixture {
 protected:
  explicit SeededWorld(std::string account) : account(std::move(account)) {}

  static devserver::ServerOptions demoOptions() {
    devserver::ServerOptions options;
    options.dataDir = std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data";
    return options;
  }

  // The seeded player file as the enter-game reply carries it: every element a whole one.
  static Json::Value seededPlayer(const std::string& name) {
    std::ifstream in(data_testing::playerPath(name));
    std::stringstream text;
    text << in.rdbuf();
    Json::Value state;
    EXPECT_TRUE(Json::Reader().parse(text.str(), state)) << name;
    for (const std::string& member : state.getMemberNames())
      if (state[member].isArray())
        for (Json::Value& element : state[member])
          if (element.isObject()) element["modifyType"] = 1;
    return state;
  }

  void SetUp() override {
    ManagerFixture::SetUp();
    User::Self()->clear();  // the enter-game reply merges; nothing of an earlier test's player may stay
    engine::Files& files = engine::Files::shared();
    data_testing::stageDataSet(files.writablePath());
    files.setSearchPaths({files.writablePath(), "CCBPublish/CCB", ""});
    PrototypeLoader& loader = *PrototypeLoader::shared();
    loader.setZoneID(data_testing::kDataSetZone);
    bool loaded = false;
    loader.setProgressDelegate([](int) {});  // the loader counts files only while someone follows it
    loader.setLoadFinishedDelegate([&] { loaded = true; });
    loader.clear();
    loader.loadAll();
    ASSERT_TRUE(f.stepUntilReal([&] { return loaded; }, 30, 0.001f));
    loader.setLoadFinishedDelegate(nullptr);
    loader.setProgressDelegate(nullptr);
    engine::HttpService::shared().setTransport(std::make_unique<engine::CurlTransport>());
    server = std::make_unique<testing_support::LoopbackServer>(demoOptions());
    HttpHost::Host()->setBaseAddress(server->url("/zone/1"));
    HttpHost::Host()->setSessionId("");
    logIn();
  }
  void TearDown() override {
    if (server) server->stop();
    ManagerFixture::TearDown();
  }

  void logIn() {
    Json::Value reply = zoneLogin(f, "uid=" + account + "&token=" + account + "-token");
    ASSERT_TRUE(reply["gsessionId"].isString());
    role = reply["userId"].asInt64();
    Json::Value state = seededPlayer(account);
    state["role"]["roleId"] = Json::Int64(role);  // the id the server gave the role
    User::Self()->LoadFromJson(state);
  }
  // A role key on the server only.
  void setServerRole(const char* key, Json::Int64 value) {
    std::int64_t id = role;
    server->server().run([&](devserver::World& w) { w.player(id)->role[key] = value; });
  }

  // The first node of a kind under root, breadth-first; every one of them.
  template <class T>
  static T* findIn(engine::Node* root) {
    T* found = nullptr;
    if (root)
      forEachInTree(root, [&](engine::Node* n) {
        if (!found) found = dynamic_cast<T*>(n);
      });
    return found;
  }
  template <class T>
  static std::vector<T*> allIn(engine::Node* root) {
    std::vector<T*> found;
    if (root)
      forEachInTree(root, [&](engine::Node* n) {
        if (auto* t = dynamic_cast<T*>(n)) found.push_back(t);
      });
    return found;
  }
  template <class T>
  static std::vector<T*> onTop() {
    return allIn<T>(engine::Stage::shared().top());
  }
  static std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::TextLabel*>(node);
    return label ? label->text() : "<no label>";
  }
  // Plays the pushed battle to its end at once and waits until the screen of the id is back on top.
  void finishBattle(int screen) {
    ASSERT_TRUE(f.stepUntilReal([&] { return topTag() == kSceneBattle; }, 20, 0.001f));
    BattleScene* battle = nullptr;
    ASSERT_TRUE(
        f.stepUntil([&] { return (battle = findIn<BattleScene>(engine::Stage::shared().top())) != nullptr; }, 5));
    battle->skipBattle();
    ASSERT_TRUE(f.stepUntil([&] { return topTag() == screen; }, 30));
    f.stepFrames(3);
  }
  // Waits for a dialog of a kind on top.
  template <class T>
  T* awaitOnTop() {
    T* found = nullptr;
    EXPECT_TRUE(f.stepUntil([&] { return (found = findIn<T>(engine::Stage::shared().top())) != nullptr; }, 3));
    return found;
  }
  // Closes the battle result at the head of a result queue.
  void confirmScore() {
    BattleScore* score = awaitOnTop<BattleScore>();
    ASSERT_NE(score, nullptr);
    score->confirmClicked(nullptr);
    f.stepFrames(3);
  }

  // Closes the result and item dialogs on top one by one, so their queue ends.
  void closeDialogs() {
    for (int i = 0; i < 12; ++i) {
      if (BattleScore* score = findIn<BattleScore>(engine::Stage::shared().top()))
        score->confirmClicked(nullptr);
      else if (ConfirmDialog* dialog = findIn<ConfirmDialog>(engine::Stage::shared().top()))
        dialog->confirmClicked(nullptr, 0);
      else
        return;
      f.stepFrames(3);
    }
  }

  // The requests of one body type the server has seen on a servlet.
  std::size_t requests(const char* servlet, int type) const {
    return server->log().count(devserver::LogQuery::forPath(std::string("/zone/1/") + servlet).withBodyType(type));
  }

  const std::string account;
  std::unique_ptr<testing_support::LoopbackServer> server;
  std::int64_t role = 0;
  testing_support::TouchInjector touches;
};

// The seeded role `veteran`: the campaign, the cave and the trial grounds passed.
class VeteranWorld : public SeededWorld {
 protected:
  VeteranWorld() : SeededWorld("veteran") {}
};
