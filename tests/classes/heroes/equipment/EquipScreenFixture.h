/*
 * Gives equipment tests a known player, small prototype tables and an HTTP layer with scripted
 * answers, so that a test can drive the real screen and read back what it sent. SetUp installs the
 * fake HTTP layer, fills the tables and then loads the player into the shared User object. Opening
 * the screen is a separate step, so a test can load another player or script replies before the
 * screen exists. Tables, player and view name are static state outside the fixture object, so
 * SetUp writes them for every test.
 */
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "base/LoadCCB.h"
#include "data/EquipCombinePrototype.h"
#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/net/HttpService.h"
#include "heroes/equipment/EquipMainScene.h"
#include "net/HttpHost.h"
#include "runtime/ErrorDialog.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/JsonSame.h"

// The equipment screen on the running scene over a small player and a scripted server.
// Hero 55 wears pieces 1 and 5; pieces 2, 3 and 4 (prototype 400002, levels 1, 5 and 2), 42, 43 and 44 are unworn.
// Recipes owned: 200004 (two 400002) once, 200005 (one 400003, only worn) twice, 200007 (one of each) once.
struct EquipScreenFixture : GameLayoutFixture {
  // The levels of 2, 3 and 4 are not in id order: a choice of the two lowest levels gives 2 and 4,
  // a choice by id would give 2 and 3. An unworn piece has both cardId and equipPos 0.
  static constexpr const char* kPlayer = R"({"role": {"level": 5, "gold": 10000},
    "card": [{"id": 55, "cardId": 500111, "rarity": 1, "level": 1, "fightPos": 1, "modifyType": 1}],
    "item": [{"id": 1, "itemId": 200004, "itemNum": 1, "modifyType": 1},
             {"id": 2, "itemId": 200005, "itemNum": 2, "modifyType": 1},
             {"id": 3, "itemId": 200007, "itemNum": 1, "modifyType": 1}],
    "equip": [
      {"id": 1, "equipId": 400001, "equipLevel": 3, "cardId": 55, "equipPos": 1, "modifyType": 1},
      {"id": 2, "equipId": 400002, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1},
      {"id": 3, "equipId": 400002, "equipLevel": 5, "cardId": 0, "equipPos": 0, "modifyType": 1},
      {"id": 4, "equipId": 400002, "equipLevel": 2, "cardId": 0, "equipPos": 0, "modifyType": 1},
      {"id": 5, "equipId": 400003, "equipLevel": 4, "cardId": 55, "equipPos": 2, "modifyType": 1},
      {"id": 42, "equipId": 400001, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1},
      {"id": 43, "equipId": 400001, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1},
      {"id": 44, "equipId": 400004, "equipLevel": 1, "cardId": 0, "equipPos": 0, "modifyType": 1}]})";

  void SetUp() override {
    GameLayoutFixture::SetUp();
    http = testing_support::FakeHttp::install();
    // Must match the prefix that reply() puts before a servlet name, or a scripted answer would
    // not meet its request.
    HttpHost::Host()->setBaseAddress("http://zone.test");
    HttpHost::Host()->setSessionId("S");
    addRow<EquipPrototype>(R"({"iD": 400001, "itemName": "Equip_Sword", "equipRarity": 1, "price": 100})");
    addRow<EquipPrototype>(R"({"iD": 400002, "itemName": "Equip_Mail", "equipRarity": 2, "price": 100})");
    addRow<EquipPrototype>(R"({"iD": 400003, "itemName": "Equip_Bow", "equipRarity": 3, "price": 100})");
    addRow<EquipPrototype>(R"({"iD": 400004, "itemName": "Equip_Ring", "equipRarity": 1, "price": 100})");
    // One number joins three places: 200004 is the recipe item the player owns, the formula row
    // and the combine row.
    addRow<FormulaCombinePrototype>(R"({"formulaID": 200004, "itemID": 400004})");
    addRow<FormulaCombinePrototype>(R"({"formulaID": 200005, "itemID": 400003})");
    addRow<FormulaCombinePrototype>(R"({"formulaID": 200007, "itemID": 400003})");
    // A prototype listed twice asks for two separate pieces: this recipe takes two 400002 and 500
    // gold and makes one 400004.
    addRow<EquipCombinePrototype>(
        R"({"iD": 200004, "goldCost": 500, "type": 1, "target": 400004, "needEquip": [400002, 400002]})");
    addRow<EquipCombinePrototype>(
        R"({"iD": 200005, "goldCost": 1500, "type": 1, "target": 400003, "needEquip": [400003]})");
    // Unworn pieces of 400001 and 400002 exist, but the one 400003 is piece 5, which hero 55
    // wears.
    addRow<EquipCombinePrototype>(
        R"({"iD": 200007, "goldCost": 3000, "type": 1, "target": 400003, "needEquip": [400001, 400002, 400003]})");
    // Stored under key 5, the role level in kPlayer. A test that loads a player of another level
    // gets no row from here.
    RoleExpPrototype role;
    role.maxequipaddlv = 9;
    DBTableBase<RoleExpPrototype, int>::addData(5, role);
    WorldParPrototype::shared().maxequiplv = 20;
    // User::Self() is shared between tests, so the load has to start from an empty player.
    User::Self()->clear();
    load(kPlayer);
    EquipMainScene::_viewName = EquipMainScene::kImproveView;
  }

  // Does not clear the player first; a test that wants a different one calls clear() before it. A
  // failed parse leaves this function before the User is touched, but the caller runs on.
  static void load(const std::string& text) {
    Json::Value v;
    ASSERT_TRUE(testing_support::jsoncppRead(text.data(), text.size(), v)) << text;
    User::Self()->LoadFromJson(v);
  }

  // The screen read from its layout and put on the running scene.
  EquipMainScene* open() {
    // Null when the layout's root is not an EquipMainScene, so callers check the result.
    auto* screen = dynamic_cast<EquipMainScene*>(loadCCB(EquipMainScene::kLayout));
    if (screen) scene->addChild(screen);
    f.step();
    return screen;
  }

  // A reply has to be scripted before the click that sends its request. With delayFrames a test
  // gets time to act between request and answer, for example to remove the screen.
  void reply(const char* servlet, std::string body, int delayFrames = 0) {
    testing_support::FakeHttp::Reply r;
    r.body = std::move(body);
    r.delayFrames = delayFrames;
    http->script(engine::HttpMethod::Post, std::string("http://zone.test/") + servlet, r);
  }
  std::size_t sent() const { return http->requests().size(); }
  std::string sentBody(std::size_t i) const {
    const auto& body = http->requests().at(i).body;
    return std::string(body.begin(), body.end());
  }

  // Children of the running scene of one kind.
  template <class T>
  std::vector<T*> onScene() const {
    std::vector<T*> found;
    // Looks one level deep: a dialog that was added to the screen rather than to the scene is not
    // found.
    for (engine::Node* child : scene->children())
      if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    return found;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (ErrorDialog* box : onScene<ErrorDialog>()) texts.push_back(box->message());
    return texts;
  }

  static std::vector<int> ids(const std::vector<Equip>& pieces) {
    std::vector<int> out;
    for (const Equip& e : pieces) out.push_back(e.id);
    return out;
  }

  // Set by SetUp and not freed here; reply(), sent() and sentBody() all go through it.
  testing_support::FakeHttp* http = nullptr;
};
