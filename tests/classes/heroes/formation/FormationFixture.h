#pragma once

#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "base/NodeUtil.h"
#include "data/FateSystemPrototype.h"
#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/HeroPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "heroes/formation/HeroFormationHeroSet.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "heroes/growth/HeroLvUpCell.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/JsonSame.h"
#include "tests/support/TouchInjector.h"

// The formation screen over a small hero table: nine heroes of seven types (uid 8 shares uid 1's type, uid 9
// uid 6's), profession tag 15 for uid 3, control 2 each but 5 for uid 7. Role level 5 allows four main heroes;
// level 9 has no row (five), level 10 allows six.
struct FormationFixture : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    const std::pair<int, const char*> heroes[] = {{500111, "1"}, {500211, "2"}, {500311, "15"},
                                                  {500411, "3"}, {500511, "4"}, {500611, "5"},
                                                  {500711, "6"}, {500112, "1"}, {500612, "5"}};
    for (const auto& [id, tag] : heroes) {
      int control = id == 500711 ? 5 : 2;
      addRow<HeroPrototype>("{\"iD\":" + std::to_string(id) + ",\"rarity\":1,\"type\":\"" + tag +
                            "\",\"control\":" + std::to_string(control) + "}");
    }
    addRow<RoleExpPrototype>(R"({"iD":5,"exp":100,"control":11,"cardnumber":4})");
    addRow<RoleExpPrototype>(R"({"iD":10,"exp":100,"control":11,"cardnumber":6})");
    const char* properties[] = {"fa_HP", "fa_AD", "fa_AP", "fa_AR", "fa_MR", "at_IAR", "at_IMR"};
    for (int i = 0; i < 7; ++i)
      addRow<HeroAuxiliaryFormationPrototype>("{\"iD\":" + std::to_string(21 + i) +
                                              ",\"openlv\":" + std::to_string(5 + i) + ",\"par\":0.3,\"property\":\"" +
                                              properties[i] + "\"}");
    // The lock table is read from "Json/" as the game's search paths give it.
    engine::Files::shared().setSearchPaths({writable.path(), "", "Json/"});
    GameManager::sharedGameManager();
  }

  // uid → site for uids 1 to 9 (others unplaced), role level and control.
  void player(const std::map<int, int>& sites, int level = 5, int control = 11) {
    const int protos[] = {500111, 500211, 500311, 500411, 500511, 500611, 500711, 500112, 500612};
    Json::Value state;
    state["role"]["level"] = level;
    state["role"]["control"] = control;
    for (int uid = 1; uid <= 9; ++uid) {
      Json::Value card;
      card["id"] = uid;
      card["cardId"] = protos[uid - 1];
      card["rarity"] = 1;
      card["level"] = uid;
      card["fightValue"] = 100 * uid;
      auto it = sites.find(uid);
      card["fightPos"] = it == sites.end() ? 0 : it->second;
      card["modifyType"] = 1;
      state["card"].append(card);
    }
    User::Self()->LoadFromJson(state);
  }

  HeroFormationLayer* open() {
    engine::Scene* s = HeroFormationLayer::scene();
    engine::Stage::shared().push(s);
    f.stepFrames(2);
    if (s->children().empty()) return nullptr;
    layer = dynamic_cast<HeroFormationLayer*>(s->children().front());
    return layer;
  }

  int siteOf(int uid) const { return layer->getCardByUID(uid).fightPos; }

  int indexOf(int uid) const {
    const auto& cards = layer->cards();
    for (std::size_t i = 0; i < cards.size(); ++i)
      if (cards[i].id == uid) return static_cast<int>(i);
    return -1;
  }

  // Taps the grid cell of the hero through the touch router.
  void tapHero(int uid) {
    engine::ListCell* cell = layer->grid()->cellAtIndex(indexOf(uid));
    ASSERT_NE(cell, nullptr) << uid;
    auto* hero = dynamic_cast<HeroLvUpCell*>(cell);
    ASSERT_NE(hero, nullptr);
    touches.tapNode(hero->content());
    f.stepFrames(1);
  }

  engine::Point siteCentre(int site) { return testing_support::worldCentre(layer->heroSet(site)->getButton()); }

  // The texts of the tips shown since the screen opened.
  std::vector<std::string> tips() {
    std::vector<std::string> out;
    forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
      if (auto* hint = dynamic_cast<HintDialog*>(n)) {
        if (auto* label = dynamic_cast<engine::TextHolder*>(nodeByTagPath(hint, {1, 1, 1})))
          out.push_back(label->text());
      }
    });
    return out;
  }

  ErrorDialog* messageBox() {
    ErrorDialog* box = nullptr;
    forEachInTree(engine::Stage::shared().running(), [&](engine::Node* n) {
      if (auto* d = dynamic_cast<ErrorDialog*>(n)) box = d;
    });
    return box;
  }

  testing_support::TouchInjector touches;
  HeroFormationLayer* layer = nullptr;
};
