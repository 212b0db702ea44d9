#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "modes/explore/ExploreHudLayer.h"
#include "modes/explore/ExploreScene.h"
#include "net/HttpHost.h"
#include "runtime/ErrorDialog.h"
#include "tests/classes/runtime/ManagerFixture.h"

// The explore screen over the maps of tests/fixtures/modes/explore, a fake zone and a few table rows:
// map 7 a fork, map 8 one object per tile in a line, 100 and 106 the same line (the opening map, a map of
// region 1), 299 a cave.
namespace explore_test {

inline constexpr const char* kZone = "http://zone.test";
inline constexpr const char* kStepUrl = "http://zone.test/PVEServlet";

inline std::vector<std::string> namesAt(ExploreScene* scene, const PvEMapLocation& tile) {
  std::vector<std::string> names;
  for (const auto& entry : scene->getObjectsAtLocation(tile)) names.push_back(entry.name);
  return names;
}

// Map 7: Start (1,1) → three tiles → a fork holding gold (4,1); right to a guarded tile (5,1) and the end (6,1);
// down to a bare fork (4,2) and an item at a dead end (4,3).
struct ExploreFixture : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    engine::Files::shared().setSearchPaths({testing_support::fixturePath("modes/explore"),
                                            testing_support::fixturePath("runtime/manager/Json"), "CCBPublish/CCB",
                                            ""});
    HttpHost::Host()->setBaseAddress(kZone);
    HttpHost::Host()->setSessionId("S1");
    texts(R"({"1": {"stringId": "error18", "zh": "net down"}, "2": {"stringId": "error19", "zh": "map broken"}})");
    map(7, 5);
    map(8, 5);
    map(100, 0);
    map(299, 0);
    item(R"({"iD": 100001, "itemName": "Item_EnergySmall", "showtype": 1})");
    User::Self()->energy = 50;
    User::Self()->level = 5;
  }
  static void map(int id, int consume) {
    MapPrototype row;
    row.id = id;
    row.consume = consume;
    DBTableBase<MapPrototype, int>::addData(id, row);
  }
  static void item(const char* json) {
    rapidjson::Document doc;
    doc.Parse(json);
    if (auto row = ItemPrototype::createByJson(doc)) DBTableBase<ItemPrototype, int>::addData(row->getId(), *row);
  }
  ExploreScene* open(int map, int orderId) {
    User::Self()->orderId = orderId;
    gm->selectMap(map);
    start(kSceneExplore);
    engine::Scene* scene = engine::Stage::shared().running();
    auto* layer = scene && !scene->children().empty() ? dynamic_cast<ExploreScene*>(scene->children()[0]) : nullptr;
    EXPECT_NE(layer, nullptr);
    return layer;
  }
  void reply(const std::string& body, int delayFrames = 0) {
    testing_support::FakeHttp::Reply r;
    r.body = body;
    r.delayFrames = delayFrames;
    http->script(engine::HttpMethod::Post, kStepUrl, r);
  }
  std::size_t steps() const { return http->count(engine::HttpMethod::Post, kStepUrl); }
  std::string lastBody() const {
    const auto& body = http->requests().back().body;
    return std::string(body.begin(), body.end());
  }
  ErrorDialog* messageBox(ExploreScene* scene) {
    for (engine::Node* child : scene->hudLayer()->children())
      if (auto* box = dynamic_cast<ErrorDialog*>(child)) return box;
    return nullptr;
  }
};

}  // namespace explore_test
