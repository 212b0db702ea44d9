/*
 * Tests the models behind the equipment screens without any screen: the requests they send, the
 * notifications they post and the values they compute from the data tables. The fixture fills the
 * tables and the player, replaces HTTP with a scripted fake and records each notification it
 * observes in one list, so tests can compare names, texts and order together. A request is sent at
 * once, but its reply is handled only when frames are stepped. Replies update the player on their
 * own, while a model's notification depends on the model still being held.
 */
#include <gtest/gtest.h>

#include <json/json.h>
#include <rapidjson/document.h>

#include <cctype>

#include <memory>
#include <string>
#include <vector>

#include "base/GameNames.h"
#include "data/DBTableBase.h"
#include "data/EquipLvUpPrototype.h"
#include "data/EquipPassivePrototype.h"
#include "data/EquipPrototype.h"
#include "data/L10NPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/Singleton.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/net/HttpService.h"
#include "engine/services/Notifier.h"
#include "heroes/equipment/EquipModel.h"
#include "heroes/equipment/SwapModel.h"
#include "net/HttpHost.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/JsonSame.h"

using engine::HttpMethod;
using testing_support::FakeHttp;

namespace {

// Has no content of its own; it serves as the identity under which the fixture registers with the
// notifier.
class Observer : public engine::RefCounted {};

// A new object starts with one reference and the handle adds its own. Releasing the first leaves
// the handle as sole owner, so the object goes away with it.
template <class T>
engine::Retained<T> adopt(T* object) {
  engine::Retained<T> held(object);
  object->release();
  return held;
}

// Hero 55 wears pieces at positions 1, 2 and 4; hero 56 wears six; piece 9 is unworn.
const char* const kPlayer = R"({"role": {"level": 5, "gold": 100},
  "card": [{"id": 55, "cardId": 500111, "rarity": 1, "level": 1, "modifyType": 1}, {"id": 56, "cardId": 500211, "rarity": 1, "level": 1, "modifyType": 1}],
  "equip": [
    {"id": 1, "equipId": 400001, "equipLevel": 1, "cardId": 55, "equipPos": 1, "modifyType": 1},
    {"id": 2, "equipId": 400001, "equipLevel": 1, "cardId": 55, "equipPos": 2, "modifyType": 1},
    {"id": 3, "equipId": 400001, "equipLevel": 1, "cardId": 55, "equipPos": 4, "modifyType": 1},
    {"id": 9, "equipId": 400001, "equipLevel": 3, "cardId": 0, "equipPos": 0, "passiveID": 1, "modifyType": 1},
    {"id": 11, "equipId": 400001, "equipLevel": 1, "cardId": 56, "equipPos": 1, "modifyType": 1},
    {"id": 12, "equipId": 400001, "equipLevel": 1, "cardId": 56, "equipPos": 2, "modifyType": 1},
    {"id": 13, "equipId": 400001, "equipLevel": 1, "cardId": 56, "equipPos": 3, "modifyType": 1},
    {"id": 14, "equipId": 400001, "equipLevel": 1, "cardId": 56, "equipPos": 4, "modifyType": 1},
    {"id": 15, "equipId": 400001, "equipLevel": 1, "cardId": 56, "equipPos": 5, "modifyType": 1},
    {"id": 16, "equipId": 400001, "equipLevel": 1, "cardId": 56, "equipPos": 6, "modifyType": 1}]})";

// A text that fails to parse is reported together with its content, but the test carries on with
// whatever value was read.
Json::Value parse(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(testing_support::jsoncppRead(text.data(), text.size(), v)) << text;
  return v;
}

// Shared tables and a player that most tests take as they are. The role row for level 5 matches
// the player's level, and the level-up row 3 matches piece 9, which is why that piece is used for
// limits and prices.
struct EquipModelTest : ::testing::Test {
  void SetUp() override {
    http = FakeHttp::install();
    HttpHost::Host()->setBaseAddress("http://zone.test");
    HttpHost::Host()->setSessionId("S");
    EquipPrototype sword;
    sword.itemName = "Equip_IronSword";
    sword.equipRarity = 1;
    sword.price = 1000;
    DBTableBase<EquipPrototype, int>::addData(400001, sword);
    EquipLvUpPrototype lv3;
    lv3.id = 3;
    lv3.total[ERarity::Green] = 5000;
    DBTableBase<EquipLvUpPrototype, int>::addData(3, lv3);
    RoleExpPrototype role;
    // The role's limit of 9 lies below the world's limit of 20, so 9 is the one that counts until
    // a test lowers the other.
    role.maxequipaddlv = 9;
    DBTableBase<RoleExpPrototype, int>::addData(5, role);
    WorldParPrototype& world = WorldParPrototype::shared();
    world.maxequiplv = 20;
    world.equipsale = 0.3f;
    world.equiplvsale = 0.5f;
    addPassive(1, 1, "at_AR");
    addPassive(2, 1, "at_HPR");
    addPassive(7, 2, "at_ITD_P");
    rapidjson::Document texts;
    texts.Parse(R"({"1": {"stringId": "equipattr_at_AR", "zh": "Armour#"},
      "2": {"stringId": "equipattr_at_HPR", "zh": "Regen "}, "3": {"stringId": "equipunactive7", "zh": "Bulwark"}})");
    Singleton<L10NPrototype>::getSingleton()->loadFromJson(texts);
    User::Self()->LoadFromJson(parse(kPlayer));
    for (const char* name : {notification::kRoleUpdated, EquipModel::kEquipSold, EquipModel::kEquipPutOnTookOff,
                             notification::kEquipImproved, notification::kEquipContImproved,
                             notification::kEquipImproveFailed, notification::kEquipContImproveFailed}) {
      // Writes the name and, if the payload is a text, a space and that text, as in
      // "EquipImproveFailed no gold". For a null payload the cast gives null, so the name stands
      // alone.
      engine::Notifier::shared().observe(observer.get(), name, [this, name](engine::RefCounted* payload) {
        auto* text = dynamic_cast<engine::BoxedString*>(payload);
        posted.push_back(std::string(name) + (text ? " " + text->value() : ""));
      });
    }
  }
  // All passives share the base 5 and the step 1.5 per level, so their texts differ only by type
  // and field.
  static void addPassive(int id, int type, const char* field) {
    EquipPassivePrototype p;
    p.id = id;
    p.type = type;
    p.field = field;
    p.basepar = 5;
    p.lvpar = 1.5f;
    DBTableBase<EquipPassivePrototype, int>::addData(id, p);
  }
  void reply(const char* servlet, std::string body) {
    FakeHttp::Reply r;
    r.status = 200;
    r.body = std::move(body);
    http->script(HttpMethod::Post, std::string("http://zone.test/") + servlet, r);
  }
  // The returned pointer is the only thing a test holds of the model, so letting it go before the
  // reply arrives counts as closing the model.
  std::shared_ptr<EquipModel> model(int id) { return EquipModel::make(User::Self()->getEquipByDBId(id)); }
  std::string sentBody(std::size_t i) {
    const auto& body = http->requests().at(i).body;
    return std::string(body.begin(), body.end());
  }
  testing_support::FrameStepper f;
  FakeHttp* http = nullptr;
  engine::Retained<Observer> observer = adopt(new Observer());
  std::vector<std::string> posted;
};

// The form value of a JSON text, as the request object encodes it.
std::string encoded(const std::string& json) {
  std::string out;
  static const char kHex[] = "0123456789ABCDEF";
  // The unsigned type keeps bytes above 127 positive, which isalnum requires and which keeps the
  // two table indexes below between 0 and 15.
  for (unsigned char c : json) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
      out += char(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return "data=" + out;
}

}  // namespace

TEST_F(EquipModelTest, EachRequestSendsItsBodyAndTagAndPostsRoleUpdatedFirst) {
  struct Case {
    // A lambda that captures nothing converts to a plain function pointer, so the table can hold
    // the call itself.
    void (*call)(const EquipModel&);
    const char* servlet;
    const char* json;
    const char* success;
  };
  const Case cases[] = {
      {[](const EquipModel& m) { m.improve(); }, "EnhancedEquipmentServlet", R"({"equipId":1})", "EquipImproved"},
      {[](const EquipModel& m) { m.contImprove(); }, "EnhancedEquipmentServlet", R"({"type":2, "equipId":1})",
       "EquipContImproved"},
      {[](const EquipModel& m) { m.sell(); }, "SellServlet", R"({"type":2,"id":1})", "EquipSold"},
      {[](const EquipModel& m) { m.takeOff(); }, "MoveEquipServlet", R"({"equipId":1,"cardId":55,"pos":1})",
       "EquipPutOnTookOff"},
  };
  auto m = model(1);
  std::size_t sent = 0;
  for (const Case& c : cases) {
    posted.clear();
    reply(c.servlet, R"({"errorCode": {"code": 0}, "role": {"gold": 90}})");
    c.call(*m);
    ASSERT_EQ(http->requests().size(), ++sent);
    // Compares the exact text, spaces included: the one after the comma in the continuous body
    // must arrive as a plus sign.
    EXPECT_EQ(sentBody(sent - 1), encoded(c.json)) << c.servlet;
    EXPECT_EQ(http->requests().back().url, std::string("http://zone.test/") + c.servlet + "?gsessionId=S");
    f.stepFrames(2);
    EXPECT_EQ(posted, (std::vector<std::string>{"RoleUpdated", c.success})) << c.json;
  }
  EXPECT_EQ(User::Self()->gold, 90);
}

TEST_F(EquipModelTest, FailuresPostOnlyForTheImproves) {
  auto m = model(9);
  const char* failure = R"({"errorCode": {"code": 2, "desc": "no gold"}})";
  // This one reply answers both improves, so the same refusal has to give two different
  // notifications, chosen by the kind of request.
  reply("EnhancedEquipmentServlet", failure);
  m->improve();
  f.stepFrames(2);
  m->contImprove();
  f.stepFrames(2);
  reply("SellServlet", failure);
  m->sell();
  f.stepFrames(2);
  reply("MoveEquipServlet", failure);
  m->putOnForCard(55, 3);
  f.stepFrames(2);
  EXPECT_EQ(posted, (std::vector<std::string>{"EquipImproveFailed no gold", "EquipContImproveFailed no gold"}));
}

TEST_F(EquipModelTest, PutOnPicksTheFirstFreePositionOrSendsNothing) {
  struct Case {
    int card;
    int position;
    int sentPosition;  // 0: nothing sent
  };
  // Position -1 means "choose for me": hero 55 wears 1, 2 and 4 and gets 3, while hero 56 has all
  // six taken and nothing is sent. Position 5 is sent as given. Position 0, position -2 and hero
  // -4 are refused before any request.
  const Case cases[] = {{55, -1, 3}, {56, -1, 0}, {55, 0, 0}, {-4, 2, 0}, {55, 5, 5}, {55, -2, 0}};
  auto m = model(9);
  for (const Case& c : cases) {
    std::size_t before = http->requests().size();
    m->putOnForCard(c.card, c.position);
    if (c.sentPosition == 0) {
      EXPECT_EQ(http->requests().size(), before) << c.card << " " << c.position;
      continue;
    }
    ASSERT_EQ(http->requests().size(), before + 1);
    EXPECT_EQ(sentBody(before), encoded("{\"equipId\":9,\"cardId\":" + std::to_string(c.card) +
                                        ",\"pos\":" + std::to_string(c.sentPosition) + "}"));
  }
  f.stepFrames(2);
  EXPECT_TRUE(posted.empty()) << "the unanswered moves failed, and a failed move posts nothing";
}

TEST_F(EquipModelTest, CanImproveBelowTheLowerLimitOnly) {
  // The limits are 9 for the role and 20 for the world, so level 8 passes and the limit itself no
  // longer does.
  const std::pair<int, bool> cases[] = {{8, true}, {9, false}, {10, false}};
  for (auto [level, expected] : cases) {
    Equip e = User::Self()->getEquipByDBId(9);
    e.equipLevel = level;
    EXPECT_EQ(EquipModel::make(e)->canImprove(), expected) << level;
  }
  // Now the world's limit is the lower one, 6 against 9, so level 5 passes and 6 does not.
  WorldParPrototype::shared().maxequiplv = 6;
  Equip e = User::Self()->getEquipByDBId(9);
  e.equipLevel = 5;
  EXPECT_TRUE(EquipModel::make(e)->canImprove());
  e.equipLevel = 6;
  EXPECT_FALSE(EquipModel::make(e)->canImprove());
}

TEST_F(EquipModelTest, SellPriceFollowsTheLevelTotalAndTheRates) {
  // The price gives 1000 × 0.3 = 300; the other 25000 comes from the level 3 row.
  EXPECT_EQ(model(9)->sellPrice(), 25300);
  EquipPrototype cheap;
  cheap.itemName = "Cheap";
  cheap.equipRarity = 1;
  cheap.price = 333;
  DBTableBase<EquipPrototype, int>::addData(400002, cheap);
  WorldParPrototype::shared().equipsale = 0.1f;
  Equip e = User::Self()->getEquipByDBId(1);
  e.equipId = 400002;  // level 1 has no level-up row
  // Only the price counts here: 333 × 0.1 = 33.3, cut to 33.
  EXPECT_EQ(EquipModel::make(e)->sellPrice(), 33);
  e.equipId = 499999;
  EXPECT_EQ(EquipModel::make(e)->sellPrice(), 0) << "no prototype row";
}

TEST_F(EquipModelTest, PassiveTextInsertsAfterTheHashOrAppends) {
  struct Case {
    int passive;
    const char* text;
  };
  // Level 3: 3 × 1.5 + 5 = 9.5, shown truncated.
  const Case cases[] = {{1, "Armour# +9"}, {2, "Regen 9"}, {7, "Bulwark"}, {0, ""}, {8, ""}};
  for (const Case& c : cases) {
    Equip e = User::Self()->getEquipByDBId(9);
    e.passiveID = c.passive;
    EXPECT_EQ(EquipModel::make(e)->getPassiveAttributeText(), c.text) << c.passive;
  }
}

TEST_F(EquipModelTest, ASaleAnsweredAfterTheModelIsGoneStillReachesThePlayer) {
  reply("SellServlet", R"({"errorCode": {"code": 0}, "role": {"gold": 25400}, "equip": [{"id": 9, "modifyType": 2}]})");
  // The model is a temporary that is gone at the end of this statement, before the reply is
  // handled. The merge into the player must not depend on it.
  model(9)->sell();
  f.stepFrames(2);
  EXPECT_EQ(posted, std::vector<std::string>{"RoleUpdated"}) << "only the model's own notification is dropped";
  EXPECT_EQ(User::Self()->gold, 25400);
  EXPECT_TRUE(User::Self()->getEquipByDBId(9).isNull());
}

TEST_F(EquipModelTest, AfterASaleTheModelKeepsTheSoldPiece) {
  reply("SellServlet", R"({"errorCode": {"code": 0}, "equip": [{"id": 9, "modifyType": 2}]})");
  auto m = model(9);
  m->sell();
  f.stepFrames(2);
  // The player no longer has piece 9, so the model must not refresh itself from there after a
  // sale; it would lose the piece it describes.
  EXPECT_EQ(m->getEquip().id, 9);
  EXPECT_EQ(m->getEquip().equipLevel, 3);
}

TEST_F(EquipModelTest, AnImproveRefreshesTheHeldPiece) {
  reply("EnhancedEquipmentServlet", R"({"errorCode": {"code": 0},
    "equip": [{"id": 9, "equipId": 400001, "equipLevel": 4, "passiveID": 1, "modifyType": 1}]})");
  auto m = model(9);
  m->improve();
  f.stepFrames(2);
  // Piece 9 began at level 3. The model reads the new level after the merge, so its holder need
  // not build a new one.
  EXPECT_EQ(m->getEquip().equipLevel, 4);
}

TEST_F(EquipModelTest, PiecesOfAHeroInThePlayersOrder) {
  std::vector<Equip> worn = EquipModel::getEquipsForCard(User::Self()->getCardByUID(55));
  // Hero 55 wears pieces 1, 2 and 3; the unworn piece 9 and those of hero 56 are left out.
  ASSERT_EQ(worn.size(), 3u);
  EXPECT_EQ(worn[0].id, 1);
  EXPECT_EQ(worn[2].id, 3);
}

TEST_F(EquipModelTest, SwapSendsBothHeroesAndPostsItsOutcome) {
  // The fixture does not observe the two swap notifications, so this test adds them to the same
  // list.
  for (const char* name : {notification::kSwapEquip, notification::kSwapEquipFailed}) {
    engine::Notifier::shared().observe(observer.get(), name, [this, name](engine::RefCounted* payload) {
      auto* text = dynamic_cast<engine::BoxedString*>(payload);
      posted.push_back(std::string(name) + (text ? " " + text->value() : ""));
    });
  }
  auto swap = SwapModel::make(55);
  // Gives piece 9 to hero 55, a change that can be seen only if the reply is merged into the
  // player.
  reply("MoveEquipServlet", R"({"errorCode": {"code": 0}, "equip": [{"id": 9, "equipId": 400001, "cardId": 55,
    "equipPos": 6, "modifyType": 1}]})");
  swap->swapWith(56);
  EXPECT_EQ(sentBody(0), encoded(R"({"type":1, "cardId":55,"swapCardId":56})"));
  f.stepFrames(2);
  EXPECT_EQ(posted, (std::vector<std::string>{"RoleUpdated", "SwapEquip"}));
  EXPECT_EQ(User::Self()->getEquipByDBId(9).cardId, 55);

  posted.clear();
  reply("MoveEquipServlet", R"({"errorCode": {"code": 4, "desc": "no such hero"}})");
  // Hero 99 does not exist, yet the request goes out: the model leaves that check to the server
  // and passes on its reason.
  swap->swapWith(99);
  f.stepFrames(2);
  EXPECT_EQ(posted, std::vector<std::string>{"SwapEquipFailed no such hero"});

  posted.clear();
  reply("MoveEquipServlet", R"({"errorCode": {"code": 0}, "role": {"gold": 7}})");
  // The model is dropped at once, so its own SwapEquip is missing below while the gold still
  // changes.
  SwapModel::make(55)->swapWith(56);
  f.stepFrames(2);
  EXPECT_EQ(posted, std::vector<std::string>{"RoleUpdated"}) << "a late swap still reaches the player";
  EXPECT_EQ(User::Self()->gold, 7);
}
