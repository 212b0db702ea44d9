#pragma once

#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/PrototypeLoader.h"
#include "devserver/World.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "tests/classes/data/DataSet.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/support/LoopbackServer.h"

// The demo data loaded by the table loader, the local server's demo world over loopback, and its veteran role
// logged in, with the player as the enter-game reply makes it.
class VeteranWorld : public ManagerFixture {
 protected:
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
  }

  void logIn() {
    Json::Value reply;
    engine::HttpCall* call = engine::HttpCall::create();
    call->setUrl(HttpHost::Host()->make("PlatLoginServlet", false));
    call->setMethod(engine::HttpMethod::Post);
    call->setBody("uid=veteran&token=veteran-token");
    bool done = false;
    call->setCallback(nullptr, [&](engine::HttpService*, const engine::HttpResult& r) {
      Json::Reader().parse(r.bodyText(), reply);
      done = true;
    });
    engine::HttpService::shared().send(call);
    ASSERT_TRUE(f.stepUntilReal([&] { return done; }, 20, 0.001f));
    ASSERT_TRUE(reply["gsessionId"].isString()) << reply.toStyledString();
    HttpHost::Host()->setSessionId(reply["gsessionId"].asString());
    role = reply["userId"].asInt64();
    Json::Value state = seededPlayer("veteran");
    state["role"]["roleId"] = Json::Int64(role);  // the id the server gave the role
    User::Self()->LoadFromJson(state);
  }
  // A role key on the server only.
  void setServerRole(const char* key, Json::Int64 value) {
    std::int64_t id = role;
    server->server().run([&](devserver::World& w) { w.player(id)->role[key] = value; });
  }

  std::unique_ptr<testing_support::LoopbackServer> server;
  std::int64_t role = 0;
};
