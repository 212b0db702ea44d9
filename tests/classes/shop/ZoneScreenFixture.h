#pragma once

#include <string>

#include "engine/scene/Stage.h"
#include "net/HttpHost.h"
#include "tests/classes/runtime/ManagerFixture.h"

// The manager's fixture with the zone at http://zone.test (session "S") as screens that post themselves reach
// it, scripted replies by servlet, and the request bodies as text.
class ZoneScreenFixture : public ManagerFixture {
 protected:
  void SetUp() override {
    ManagerFixture::SetUp();
    session = "S";
    HttpHost::Host()->setBaseAddress("http://zone.test");
    HttpHost::Host()->setSessionId(session);
  }
  // Answers every later post to the servlet, after some frames.
  void answer(const std::string& servlet, const std::string& body, int frames = 0) {
    testing_support::FakeHttp::Reply r;
    r.body = body;
    r.delayFrames = frames;
    http->script(engine::HttpMethod::Post, "http://zone.test/" + servlet, r);
  }
  std::string lastBody() const {
    if (http->requests().empty()) return "";
    const auto& body = http->requests().back().body;
    return std::string(body.begin(), body.end());
  }
  // An empty scene run first; the screen under test goes on it.
  engine::Scene* runEmptyScene() {
    engine::Stage::shared().runFirst(engine::Scene::create());
    f.step();
    return engine::Stage::shared().running();
  }
};
