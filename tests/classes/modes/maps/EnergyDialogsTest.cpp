/*
 * Checks the two dialogs a player meets when energy runs short: RunOutOfEnergy, which offers
 * buying, using, paying or going back, and RefillEnergyConfirmDialog, which sells one refill for
 * gems. The fixture sets the VIP limits, prices and role counts the offer is worked out from, so
 * they have to be in place before a dialog is made. Tests press buttons by calling the click
 * handlers, then step frames so that callbacks, scene changes and scripted HTTP replies can run. A
 * dialog's parent is null once it has closed, which is how closing is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/CallbackHelper.h"
#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "net/HttpHost.h"
#include "runtime/HintDialog.h"
#include "runtime/UserModel.h"
#include "tests/classes/runtime/ManagerFixture.h"

namespace {

constexpr const char* kZone = "http://zone.test";

// The node at the tag path under the dialog's panel (tag 1); null when missing.
engine::Node* at(engine::Node* dialog, std::initializer_list<int> tags) {
  engine::Node* node = dialog ? dialog->childByTag(1) : nullptr;
  for (int tag : tags) node = node ? node->childByTag(tag) : nullptr;
  return node;
}

std::string textAt(engine::Node* dialog, std::initializer_list<int> tags) {
  auto* label = dynamic_cast<engine::TextLabel*>(at(dialog, tags));
  return label ? label->text() : "<none>";
}

// A node that is missing or no tap item fails the test and reads as disabled, so a broken layout
// can't pass as an enabled button.
bool enabledAt(engine::Node* dialog, std::initializer_list<int> tags) {
  auto* item = dynamic_cast<engine::TapItem*>(at(dialog, tags));
  EXPECT_NE(item, nullptr);
  return item && item->isEnabled();
}

// Tag paths of the refill dialog's layout.
const std::initializer_list<int> kConfirmItem = {8, 1};
const std::initializer_list<int> kRechargeItem = {8, 2};

// A player at VIP 2 whose row allows three energy and two pkPoint refills, with the zone's refill figures.
struct EnergyDialogsTest : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    HttpHost::Host()->setBaseAddress(kZone);
    HttpHost::Host()->setSessionId("S1");
    start(kSceneSetting);
    VipPrototype vip;
    vip.viplevel = 2;
    vip.energybuying = 3;
    vip.pkpointbuying = 2;
    DBTableBase<VipPrototype, int>::addData(2, vip);
    WorldParPrototype& par = WorldParPrototype::shared();
    par.buyenergyregen = 50;
    par.buyenergyprice = 20;
    par.buypkpointregen = 5;
    par.buypkpointprice = 30;
    // One of three energy refills is used, which leaves 2, and two of two pkPoint refills, which
    // leaves 0. The same player thus has an open offer for pve and a closed one for pvp.
    merge(R"({"role": {"roleId": 7, "vipLevel": 2, "coin": 45, "energyIncCount": 1, "pkPointIncCount": 2}})");
  }
  // The dialog on the running scene, displayed.
  template <class T>
  T* shown(T* dialog) {
    EXPECT_NE(dialog, nullptr);
    engine::Stage::shared().running()->addChild(dialog);
    dialog->show(0);
    f.stepFrames(2);
    return dialog;
  }
  std::size_t refillRequests() const {
    return http->count(engine::HttpMethod::Post, std::string(kZone) + "/RoleBaseServlet");
  }
  // Scripts the reply for the same method and address that refillRequests counts; tests call it
  // before the press that sends.
  void answerRefill(const std::string& body) {
    testing_support::FakeHttp::Reply reply;
    reply.body = body;
    http->script(engine::HttpMethod::Post, std::string(kZone) + "/RoleBaseServlet", reply);
  }
};

}  // namespace

TEST_F(EnergyDialogsTest, AnUnknownKindIsAProgrammingError) {
  struct Case {
    // Kinds are compared by exact text: "PVE" in capitals is refused where "pve" works.
    std::function<void()> make;
    const char* text;
  } cases[] = {
      {[] { RunOutOfEnergy::make("gold", nullptr, nullptr, nullptr); }, "unknown energy type: gold"},
      {[] { RefillEnergyConfirmDialog::make(UserModel::make(), "PVE"); }, "unknown energy type to refill: PVE"},
  };
  for (const Case& c : cases) {
    try {
      c.make();
      ADD_FAILURE() << c.text;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST_F(EnergyDialogsTest, OutOfEnergyKeepsTheHintOfItsKind) {
  for (const char* kind : {"pve", "pvp"}) {
    RunOutOfEnergy* dialog = RunOutOfEnergy::make(kind, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    bool pve = std::string(kind) == "pve";
    // The layout holds a hint for both kinds, and the one that does not fit is removed, not
    // hidden.
    EXPECT_EQ(at(dialog, {2}) != nullptr, pve) << kind;
    EXPECT_EQ(at(dialog, {3}) != nullptr, !pve) << kind;
  }
}

TEST_F(EnergyDialogsTest, EachButtonRunsItsOwnCallbackOnceAndCloses) {
  using Press = void (RunOutOfEnergy::*)(engine::Node*);
  struct Case {
    Press press;
    std::vector<int> runs;  // buy, use, back
  } cases[] = {
      {&RunOutOfEnergy::buyClicked, {1, 0, 0}},
      {&RunOutOfEnergy::useClicked, {0, 1, 0}},
      {&RunOutOfEnergy::backClicked, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Slots 0, 1 and 2 count the buy, use and back callbacks, so a press that ran a wrong one, or
    // two, would show in the vector.
    std::vector<int> runs(3, 0);
    int completions = 0;
    RunOutOfEnergy* dialog = shown(RunOutOfEnergy::make("pve", CallbackHelper::create([&] { ++runs[0]; }),
                                                        CallbackHelper::create([&] { ++runs[1]; }),
                                                        CallbackHelper::create([&] { ++runs[2]; })));
    // Closing takes the dialog off the scene; without a reference held here the second press could
    // reach a freed object.
    engine::Retained<RunOutOfEnergy> keep(dialog);
    dialog->setOnCompleteCallback(CallbackHelper::create([&] { ++completions; }));
    (dialog->*c.press)(nullptr);
    EXPECT_EQ(dialog->parent(), nullptr);
    (dialog->*c.press)(nullptr);
    // The second press came after closing and must add nothing to the counts. Frames are stepped
    // before reading them, so late runs would be seen too.
    f.stepFrames(3);
    EXPECT_EQ(runs, c.runs);
    EXPECT_GE(completions, 1);
  }
}

TEST_F(EnergyDialogsTest, BackWithoutACallbackOnlyCloses) {
  engine::Retained<RunOutOfEnergy> dialog(shown(RunOutOfEnergy::make("pvp", nullptr, nullptr, nullptr)));
  dialog->backClicked(nullptr);
  f.stepFrames(2);
  EXPECT_EQ(dialog->parent(), nullptr);
  EXPECT_EQ(gm->getCurrentSceneId(), kSceneSetting);
}

TEST_F(EnergyDialogsTest, RechargePushesThePayScreenOverTheDialog) {
  engine::Retained<RunOutOfEnergy> out(shown(RunOutOfEnergy::make("pve", nullptr, nullptr, nullptr)));
  out->payClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(gm->getCurrentSceneId(), kScenePay);
  EXPECT_EQ(engine::Stage::shared().depth(), 2u) << "leaving the pay screen returns to the dialog";
  EXPECT_NE(out->parent(), nullptr);

  // shown() adds to the running scene, so the pay screen is popped before the second dialog is
  // tried.
  gm->popScene(kTransitionNone);
  f.stepFrames(3);
  engine::Retained<RefillEnergyConfirmDialog> refill(shown(RefillEnergyConfirmDialog::make(UserModel::make(), "pve")));
  refill->rechargeClicked(nullptr);
  f.stepFrames(3);
  EXPECT_EQ(gm->getCurrentSceneId(), kScenePay);
  EXPECT_NE(refill->parent(), nullptr);
}

TEST_F(EnergyDialogsTest, TheOfferShowsWhatOneRefillGivesAndCosts) {
  struct Case {
    const char* kind;
    const char* energy;
    const char* gems;
    const char* left;
    int hiddenBg, hiddenLabel;
  } cases[] = {{"pve", "50", "20", "2", 3, 5}, {"pvp", "5", "30", "0", 2, 4}};
  for (const Case& c : cases) {
    RefillEnergyConfirmDialog* dialog = RefillEnergyConfirmDialog::make(UserModel::make(), c.kind);
    ASSERT_NE(dialog, nullptr);
    bool offered = std::string(c.left) != "0";
    // Tags 2 and 4 belong to pve and 3 and 5 to pvp; the pair of the other kind is hidden, not
    // removed.
    EXPECT_FALSE(at(dialog, {c.hiddenBg})->isVisible()) << c.kind;
    EXPECT_FALSE(at(dialog, {c.hiddenLabel})->isVisible()) << c.kind;
    // Nodes 6 and 7 take turns: 7 holds the offer, and 6 shows when no refill is left. Recharging
    // stays possible either way.
    EXPECT_EQ(at(dialog, {6})->isVisible(), !offered) << c.kind;
    EXPECT_EQ(at(dialog, {7})->isVisible(), offered) << c.kind;
    EXPECT_EQ(enabledAt(dialog, kConfirmItem), offered) << c.kind;
    EXPECT_TRUE(enabledAt(dialog, kRechargeItem)) << c.kind;
    if (offered) {
      EXPECT_EQ(textAt(dialog, {7, 1}), c.energy);
      EXPECT_EQ(textAt(dialog, {7, 2}), c.gems);
      EXPECT_EQ(textAt(dialog, {7, 3}), c.left);
      EXPECT_EQ(textAt(dialog, {7, 4}), "45");
    }
  }
}

TEST_F(EnergyDialogsTest, TwoTapsOnBuySendOneRequestAndTheAnswerCloses) {
  // The answer carries the state after one refill: coins 45 - 20 = 25 and the count up from 1 to
  // 2.
  answerRefill(R"({"errorCode": {"code": 0, "desc": ""}, "role": {"energy": 60, "energyIncCount": 2, "coin": 25}})");
  auto model = UserModel::make();
  engine::Retained<RefillEnergyConfirmDialog> dialog(shown(RefillEnergyConfirmDialog::make(model, "pve")));
  engine::Node* host = dialog->parent();
  int completions = 0;
  dialog->setOnCompleteCallback(CallbackHelper::create([&] { ++completions; }));
  dialog->confirmClicked(nullptr);
  // The second tap comes before any frame has been stepped, so the first one's answer is still
  // out; both buttons are disabled meanwhile.
  dialog->confirmClicked(nullptr);
  EXPECT_FALSE(enabledAt(dialog.get(), kConfirmItem));
  EXPECT_FALSE(enabledAt(dialog.get(), kRechargeItem));
  ASSERT_TRUE(f.stepUntil([&] { return dialog->parent() == nullptr; }, 5));
  f.stepFrames(2);
  EXPECT_EQ(refillRequests(), 1u);
  EXPECT_EQ(User::Self()->energy, 60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ManagerFixture::onScreen<HintDialog>().size(), 1u) << "the success tip on the dialog's parent";
  EXPECT_EQ(host, engine::Stage::shared().running());
}

TEST_F(EnergyDialogsTest, AFailedRefillClosesWithoutATextOfItsOwn) {
  answerRefill(R"({"errorCode": {"code": 26, "desc": "used up"}})");
  engine::Retained<RefillEnergyConfirmDialog> dialog(shown(RefillEnergyConfirmDialog::make(UserModel::make(), "pvp")));
  // The offer was fixed when the dialog was made, at 2 of 2 used. Freeing the count afterwards
  // does not reopen it, so the tap sends nothing.
  merge(R"({"role": {"pkPointIncCount": 0}})");
  dialog->confirmClicked(nullptr);
  EXPECT_EQ(refillRequests(), 0u) << "no refill was offered when the dialog was made";
  dialog->backClicked(nullptr);
  EXPECT_EQ(dialog->parent(), nullptr);

  engine::Retained<RefillEnergyConfirmDialog> again(shown(RefillEnergyConfirmDialog::make(UserModel::make(), "pvp")));
  // Made after the count went back to 0, this dialog has two refills to offer, and its tap gets
  // the scripted failure.
  again->confirmClicked(nullptr);
  ASSERT_TRUE(f.stepUntil([&] { return again->parent() == nullptr; }, 5));
  EXPECT_TRUE(ManagerFixture::onScreen<HintDialog>().empty());
  EXPECT_EQ(refillRequests(), 1u);
}
