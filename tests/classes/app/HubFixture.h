#pragma once

#include <gtest/gtest.h>

#include <json/json.h>
#include <string>

#include "app/GameLoaders.h"
#include "app/MainMenuScene.h"
#include "data/User.h"
#include "engine/input/TouchRouter.h"
#include "engine/net/HttpTransport.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "runtime/BadgeManager.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/Tutorial.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirs.h"
#include "tests/support/TouchInjector.h"

// Counts the posts of one notification while it lives.
class PostCounter {
 public:
  explicit PostCounter(const std::string& name) {
    engine::Notifier::shared().observe(_token.get(), name, [this](engine::RefCounted*) { ++_count; });
  }
  ~PostCounter() { engine::Notifier::shared().removeAll(_token.get()); }
  PostCounter(const PostCounter&) = delete;
  PostCounter& operator=(const PostCounter&) = delete;
  int count() const { return _count; }

 private:
  engine::Retained<engine::RefCounted> _token = engine::BoxedInt::create(0);
  int _count = 0;
};

// The game as it stands in the hub: the packaged layouts, sprite sheet and configuration behind a fixture
// folder of tests/fixtures/runtime/ (its "Json" first), a zone at http://zone.test with a session, a fake
// HTTP transport that answers the hub's background queries, the tutorials and the badges wired as at
// start-up, and a player in the game.
class HubFixture : public ::testing::Test {
 protected:
  static constexpr const char* kZone = "http://zone.test";
  static constexpr const char* kSession = "S1";

  explicit HubFixture(std::string fixture = "runtime/hub") : _fixture(std::move(fixture)) {}

  void SetUp() override {
    engine::Files& files = engine::Files::shared();
    files.setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
    files.setSearchPaths(
        {testing_support::fixturePath(_fixture + "/Json"), "Json", "CCBPublish/CCB", "CCBPublish/Textures", ""});
    game_loaders::registerStartupLoaders();
    http = testing_support::FakeHttp::install();
    HttpHost::Host()->setBaseAddress(kZone);
    HttpHost::Host()->setSessionId(kSession);
    RuntimeLinks& links = RuntimeLinks::shared();
    links.sessionId = [] { return std::string(kSession); };
    links.servletUrl = [](const std::string& servlet) { return HttpHost::Host()->make(servlet, true); };
    Tutorial::installLinks();
    // The bus hears the badges, as start-up has it.
    GameEventManager::shared()->addListenner(BadgeManager::shared());
    answer("TaskServlet", R"({"errorCode":{"code":0,"desc":""},"taskScore":0,"task":[]})");
    answer("VipServlet", R"({"errorCode":{"code":0,"desc":""},"vipTask":[]})");
    answer("NoticeServlet", R"({"errorCode":{"code":0,"desc":""},"roleNotices":[]})");
    gm = GameManager::sharedGameManager();
    gm->setEnteredGame(true);
  }

  static Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
    return v;
  }
  static void merge(const std::string& text) { User::Self()->LoadFromJson(parse(text)); }
  // A player of the level with every map up to 105 unplayed.
  static void player(int level, int energy = 10, int pkPoint = 0) {
    merge(R"({"role":{"roleId":10001,"roleName":"Ardan","level":)" + std::to_string(level) +
          R"(,"vipLevel":2,"exp":50,"maxExp":200,"energy":)" + std::to_string(energy) + R"(,"pkPoint":)" +
          std::to_string(pkPoint) + R"(,"coin":30,"gold":1200}})");
  }
  template <class Row>
  static void addRow(const std::string& json) {
    GameLayoutFixture::addRow<Row>(json);
  }

  // Scripts the reply of a servlet of the zone.
  void answer(const std::string& servlet, const std::string& body) {
    testing_support::FakeHttp::Reply reply;
    reply.body = body;
    http->script(engine::HttpMethod::Post, std::string(kZone) + "/" + servlet, reply);
  }
  // The bodies posted to a servlet, in order.
  std::vector<std::string> bodiesTo(const std::string& servlet) const {
    std::vector<std::string> bodies;
    std::string prefix = std::string(kZone) + "/" + servlet + "?";
    for (const engine::HttpRequestData& r : http->requests())
      if (r.url.compare(0, prefix.size(), prefix) == 0) bodies.emplace_back(r.body.begin(), r.body.end());
    return bodies;
  }

  // The hub as the first scene, entered and past its enter transition.
  MainMenuScene* enterHub() {
    gm->runSceneWithID(kSceneMainMenu, kTransitionNone);
    f.stepFrames(2);
    return hub();
  }
  static MainMenuScene* hub() {
    engine::Scene* scene = engine::Stage::shared().top();
    if (!scene || scene->tag() != kSceneMainMenu) return nullptr;
    for (engine::Node* child : scene->children())
      if (auto* layer = dynamic_cast<MainMenuScene*>(child)) return layer;
    return nullptr;
  }
  static int topTag() {
    engine::Scene* top = engine::Stage::shared().top();
    return top ? top->tag() : -100;
  }
  // Taps a member of the hub and lets the frame run.
  void tapMember(const std::string& name) {
    engine::Node* node = hub() ? hub()->boundMember(name) : nullptr;
    ASSERT_NE(node, nullptr) << name;
    touches.tapNode(node);
    f.step();
  }
  // Steps until the reply has come back (the spinner is gone).
  void awaitReply() {
    f.stepUntil([this] { return !gm->isIndicatorActived() && engine::TouchRouter::shared().delivery(); }, 2);
  }
  // Nodes of a kind anywhere under the top scene.
  template <class T>
  static std::vector<T*> onTop() {
    std::vector<T*> found;
    std::vector<engine::Node*> open = {engine::Stage::shared().top()};
    while (!open.empty()) {
      engine::Node* n = open.back();
      open.pop_back();
      if (!n) continue;
      if (auto* t = dynamic_cast<T*>(n)) found.push_back(t);
      for (engine::Node* child : n->children()) open.push_back(child);
    }
    return found;
  }

  testing_support::FrameStepper f;
  testing_support::TempWritableDir writable;
  testing_support::LogCapture logs;
  testing_support::TouchInjector touches;
  testing_support::FakeHttp* http = nullptr;
  GameManager* gm = nullptr;

 private:
  std::string _fixture;
};
