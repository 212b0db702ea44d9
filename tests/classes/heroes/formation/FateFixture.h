/*
 * Gives fate tests their hero, skill and text tables, and builds the fate rows and cards they run
 * on. SetUp lets the base fixture start first, then loads the texts and adds the prototypes. Input
 * is composed from the inside out: cond makes one condition, fate wraps joined conditions, and
 * addFates wraps whole fates into a table row, all as JSON text. No fate row exists until a test
 * adds one.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/Card.h"
#include "data/FateSystemPrototype.h"
#include "data/HeroPrototype.h"
#include "data/SkillPrototype.h"
#include "tests/classes/runtime/GameLayoutFixture.h"

// Three heroes (types 5001 Ardan, 5002 Lyra, 5003 Borin) and a localisation whose templates hold every marker
// the fate texts fill, each template written so that a test can read back what went where.
struct FateFixture : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    loadTexts(texts());
    // Slot 2 holds skill 1002, the only skill row added here, so a fate of type 3 with effect 2
    // reads "Blaze" through the key skillname1002.
    addRow<HeroPrototype>(R"({"iD": 500101, "rarity": 2, "skill01ID": 1001, "skill02ID": 1002, "skill03ID": 0})");
    addRow<HeroPrototype>(R"({"iD": 500201, "rarity": 3})");
    addRow<HeroPrototype>(R"({"iD": 500301, "rarity": 1})");
    addRow<SkillPrototype>(R"({"iD": 1002, "skillname": "skillname1002"})");
  }

  static std::vector<std::pair<std::string, std::string>> texts() {
    return {{"cardname800101", "Ardan"},
            {"cardname800102", "Ardan"},
            {"skinname800102", "Frost"},
            {"cardname800201", "Lyra"},
            {"cardname800202", "Lyra"},
            {"skinname800202", "Star"},
            {"skinname800201", "Spring"},
            {"skinname800101", "Shield"},
            {"cardname800301", "Borin"},
            {"fateactive", "[#|$]"},
            {"fatecardlv", "R#:"},
            {"cardlv3", "3*"},
            {"fatecardskin", "S(\xC2\xB7#)"},
            {"fatesign", "+"},
            {"fateeffect1", "{*:#/$/%/&}"},
            {"fateeffect2", "{*:#=$}"},
            {"fateeffect3", "{#:$=%}"},
            {"fateattr_fa_AD", "AD"},
            {"fateattr_fa_AP", "AP"},
            {"fateattr_fa_HP", "HP"},
            {"skilldescription7", "burns"},
            {"skillname1002", "Blaze"},
            {"fate1_5001", "F1"},
            {"fate2_5001", "F2"},
            {"fate3_5001", "F3"},
            {"fate1_5002", "L1"}};
  }

  // A fate row of hero id with the given fates (each the JSON text of one "fates" element).
  static void addFates(int heroId, const std::vector<std::string>& fates) {
    std::string list;
    // The comma goes before each element except the first; an empty vector yields an empty "fates"
    // array.
    for (const std::string& f : fates) list += (list.empty() ? "" : ",") + f;
    addRow<FateSystemPrototype>(R"({"iD": )" + std::to_string(heroId) + R"(, "fates": [)" + list + "]}");
  }
  // One fate element.
  static std::string fate(int index, const std::string& actives, const char* type = "1",
                          const char* effect = "fa_AD,fa_AP", const char* par = "0.15") {
    // The actives text is pasted in raw, so it must be empty or cond() objects joined by commas.
    // Type, effect and par are written as JSON strings, index as a number.
    return R"({"index": )" + std::to_string(index) + R"(, "actives": [)" + actives + R"(], "type": ")" + type +
           R"(", "effect": ")" + effect + R"(", "par": ")" + par + R"("})";
  }
  // Type 1 takes a rarity as param and type 2 a skin id: cond(5002, 1, 3) asks for hero type 5002
  // at rarity 3.
  static std::string cond(int heroType, int type, int param) {
    return R"({"cardId": )" + std::to_string(heroType) + R"(, "type": )" + std::to_string(type) + R"(, "param": )" +
           std::to_string(param) + "}";
  }
  // protoId is the full prototype id, such as 500101, not the hero type 5001 that conditions use.
  static Card card(int uid, int protoId, int site, int rarity, int skin, const std::string& fates = "") {
    Card c;
    c.id = uid;
    c.cardId = protoId;
    c.fightPos = site;
    c.rarity = rarity;
    c.fate = fates;
    c.setSkinID(skin);
    return c;
  }
};
