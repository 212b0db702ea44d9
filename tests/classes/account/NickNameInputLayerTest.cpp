// The rename dialog against the local server's zone: names typed and drawn, the request's decoded body on the
// server, the reply merged, the callbacks on the next frame.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <string>

#include "account/NickNameInputLayer.h"
#include "data/User.h"
#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "devserver/WorldBuilder.h"
#include "engine/base/Clock.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "runtime/GameManager.h"
#include "tests/classes/account/AccountScreenFixture.h"
#include "tests/support/LoopbackServer.h"

using devserver::LogQuery;

namespace {

// Routes from the dialog to its menu items, passed to tap. The first two steps are shared and the
// last one picks the item.
const std::initializer_list<int> kConfirmItem = {1, 4, 1};
const std::initializer_list<int> kCancelItem = {1, 4, 2};
const std::initializer_list<int> kRandomItem = {1, 4, 3};

// Builds a player document for zone 1. The item list is set to an array first, so player("Taken",
// 0) has an empty list instead of null, while player("Old", 1) has one stack with one ticket.
Json::Value player(const std::string& name, int tickets) {
  Json::Value p;
  p["zone"] = 1;
  p["role"]["roleName"] = name;
  p["role"]["level"] = 3;
  p["item"] = Json::Value(Json::arrayValue);
  Json::Value stack;
  stack["id"] = 5;
  stack["itemId"] = NickNameInputLayer::kRenameItemId;
  stack["itemNum"] = tickets;
  if (tickets > 0) p["item"].append(stack);
  return p;
}

// Zone 1 of the local server with two roles, the player logged in as "renamer" through the zone login.
struct Rename : AccountScreenFixture {
  std::unique_ptr<testing_support::LoopbackServer> server;
  engine::Retained<NickNameInputLayer> dialog;
  int completed = 0;
  int cancelled = 0;
  bool completedAfterTheReply = false;

  void SetUp() override {
    AccountScreenFixture::SetUp();
    devserver::WorldBuilder world;
    world.channelAccount("renamer", "t", "renamer").channelAccount("other", "t", "other");
    world.player("renamer", player("Old", 1)).player("other", player("Taken", 0));
    server = std::make_unique<testing_support::LoopbackServer>(testing_support::LoopbackServer::builderOptions(world));
    // This login's session is dropped. Only the second one is given to HttpHost, so the client's
    // requests go out as "renamer".
    zoneLogin("other");
    HttpHost::Host()->setBaseAddress(server->url("/zone/1"));
    HttpHost::Host()->setSessionId(zoneLogin("renamer"));
    // Set by hand to the name the server holds, because the helper's login reads nothing but the
    // session from the reply.
    User::Self()->roleName = "Old";
  }
  // The session of a zone login, as the login road gets it.
  std::string zoneLogin(const std::string& uid) {
    std::string session;
    bool done = false;
    engine::HttpCall* call = engine::HttpCall::create();
    call->setUrl(server->url("/zone/1/PlatLoginServlet"));
    call->setMethod(engine::HttpMethod::Post);
    // The uid goes into the form unescaped, so it must not contain form characters such as & or +.
    call->setBody("uid=" + uid + "&token=t");
    call->setCallback(nullptr, [&](engine::HttpService*, const engine::HttpResult& result) {
      Json::Value reply;
      std::string text = result.bodyText();
      Json::Reader().parse(text, reply);
      session = reply["gsessionId"].asString();
      done = true;
    });
    engine::HttpService::shared().send(call);
    // The callback writes into locals by reference, so the function steps frames here until done
    // is set instead of returning at once.
    f.stepUntilReal([&] { return done; });
    return session;
  }
  NickNameInputLayer* open() {
    // The fixture keeps its own reference to the dialog, so tests can still read parent() after
    // the dialog has removed itself. Scripted random numbers and changed search paths have to be
    // set before this call, because the dialog opens with a name already drawn.
    dialog = NickNameInputLayer::make(CallbackHelper::create([this] {
                                        ++completed;
                                        // The reply's handling ends with the removal.
                                        completedAfterTheReply = dialog->parent() == nullptr;
                                      }),
                                      CallbackHelper::create([this] { ++cancelled; }));
    EXPECT_NE(dialog.get(), nullptr);
    if (!dialog) return nullptr;
    scene->addChild(dialog.get());
    dialog->show();
    settle();
    return dialog.get();
  }
  // Sends nothing: it clears the drawn name and types the new one. The request goes out only with
  // a confirm.
  void rename(const std::string& name) {
    dialog->editBox()->setText("");
    type(dialog->editBox(), name);
  }
  std::string hint() const { return dialog->hintLabel()->text(); }
  void waitForReply() {
    // Returns at once when no request is pending. It reports no timeout, so a reply that never
    // came shows up in the checks that follow. The completion callback needs one more frame.
    f.stepUntilReal([&] { return !dialog->isRequestPending(); }, 20);
  }
  std::string serverName() {
    // The world is read inside the server's run call. With two roles in the zone, the first name
    // other than "Taken" is the renamer's; if there is none the result is empty. The explicit
    // std::string() keeps both returns the same type, as the lambda's deduced return type
    // requires.
    return server->server().run([](devserver::World& w) {
      for (std::int64_t role : w.roles())
        if (w.player(role)->role["roleName"] != "Taken") return w.player(role)->role["roleName"].asString();
      return std::string();
    });
  }
};

struct NameCase {
  const char* name;
  const char* hint;
  // GoogleTest finds this by argument lookup and prints the name for a case instead of its raw
  // bytes.
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class NameRule : public Rename, public ::testing::WithParamInterface<NameCase> {};

}  // namespace

TEST_F(Rename, TheDialogOpensWithANameDrawnFromTheTable) {
  // first[3], an even draw for the middle part, middle[1], last[7]
  engine::Random::shared().script({3, 4, 1, 7});
  // The draws are used in order: 3 gives 刘, the even 4 asks for a middle part, 1 gives 大 and 7
  // gives 羽.
  open();
  EXPECT_EQ(dialog->name(), "刘大羽");
  EXPECT_EQ(dialog->editBox()->text(), "刘大羽");
  EXPECT_EQ(hint(), "");
  EXPECT_EQ(dialog->editBox()->touchPriority(), NickNameInputLayer::kEditBoxPriority);
  EXPECT_EQ(dialog->editBox()->parent(), dialog.get());
  // Three numbers are enough here: 0 gives 李, the odd 5 skips the middle part and 9 gives 歌.
  engine::Random::shared().script({0, 5, 9});  // an odd draw: no middle part
  tap(dialog.get(), kRandomItem);
  EXPECT_EQ(dialog->editBox()->text(), "李歌");
}

TEST_F(Rename, WithoutTheNameTableTheDialogOpensEmptyAndSaysTheNameIsTooShort) {
  // Replaces the search paths so that the name table can't be found. This has to happen before the
  // dialog opens and draws its first name.
  engine::Files::shared().setSearchPaths({writable.path(), ""});
  open();
  EXPECT_EQ(dialog->name(), "");
  EXPECT_EQ(hint(), "name too short");
}

TEST_P(NameRule, CountsCharactersOnReturn) {
  open();
  rename(GetParam().name);
  // Return alone runs the length check, with no confirm and no request.
  dialog->editBox()->pressReturn();
  EXPECT_EQ(hint(), GetParam().hint);
}

// The cases sit on both sides of each limit: 1 character is too short, 2 and 8 pass, 9 is too
// long. The Chinese name of 8 characters takes 24 bytes in UTF-8 and still passes, so a count of
// bytes would fail here.
INSTANTIATE_TEST_SUITE_P(Names, NameRule,
                         ::testing::Values(NameCase{"A", "name too short"}, NameCase{"AB", ""},
                                           NameCase{"ABCDEFGH", ""}, NameCase{"ABCDEFGHI", "name too long"},
                                           NameCase{"八个汉字八个汉字", ""},
                                           NameCase{"九个汉字九个汉字九", "name too long"}));

TEST_F(Rename, ConfirmRenamesMergesTheReplyAndCompletesOnTheNextFrame) {
  open();
  rename("Ardan");
  tap(dialog.get(), kConfirmItem);
  EXPECT_TRUE(dialog->isRequestPending());
  EXPECT_TRUE(GameManager::sharedGameManager()->isIndicatorActived());
  waitForReply();
  // Completion is scheduled for the frame after the reply, so the callback hasn't been counted on
  // before this step.
  f.step();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(completedAfterTheReply) << "scheduled, not run during the reply";
  EXPECT_EQ(User::Self()->roleName, "Ardan");
  EXPECT_EQ(dialog->parent(), nullptr) << "auto-remove";
  EXPECT_FALSE(GameManager::sharedGameManager()->isIndicatorActived());
  EXPECT_EQ(serverName(), "Ardan");
  auto entry = server->log().last(LogQuery::forPath("/zone/1/UseItemServlet"));
  ASSERT_TRUE(entry.has_value());
  // The id sent is not the stack's own id, which player() sets to 5.
  EXPECT_EQ(entry->json["id"].asInt(), 100094);
  EXPECT_EQ(entry->json["num"].asInt(), 1);
  EXPECT_EQ(entry->json["userName"].asString(), "Ardan");
}

TEST_F(Rename, QuotesBackslashesAndFormCharactersReachTheServerUnchanged) {
  open();
  // The name is R&D+"\% with 7 characters, inside the limit of 8. Unescaped, the &, + and % would
  // change in a form body, and the quote and backslash would break JSON.
  const std::string name = "R&D+\"\\%";
  rename(name);
  tap(dialog.get(), kConfirmItem);
  waitForReply();
  EXPECT_EQ(serverName(), name);
  EXPECT_EQ(User::Self()->roleName, name);
}

TEST_F(Rename, ARefusalShowsTheServersTextInTheHintAndKeepsTheDialog) {
  open();
  // This name belongs to the zone's other role, so the length check passes and it is the server
  // that refuses.
  rename("Taken");
  tap(dialog.get(), kConfirmItem);
  waitForReply();
  EXPECT_EQ(hint(), "name taken");
  EXPECT_NE(dialog->parent(), nullptr);
  // One more frame would run a scheduled completion, so a count of 0 after it shows that none was
  // scheduled.
  f.step();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(User::Self()->roleName, "Old");
}

TEST_F(Rename, ASecondConfirmWhileTheFirstRunsSendsNothing) {
  // Holding the reply back for 300 ms keeps the first request pending while the second confirm
  // comes. Both confirms are direct calls, so no frame runs between them.
  server->server().fault(devserver::Match::servlet("UseItemServlet").once(), devserver::Fault::delay(300));
  open();
  rename("Ardan");
  dialog->confirmClicked(nullptr);
  dialog->confirmClicked(nullptr);
  waitForReply();
  // Gives a second request time to reach the server, so that the count of 1 means something.
  f.stepFor(0.5f);
  EXPECT_EQ(server->log().count(LogQuery::forPath("/zone/1/UseItemServlet")), 1u);
}

TEST_F(Rename, ALostSessionShowsTheMessageBoxAndKeepsTheDialog) {
  // Replaces the session from SetUp with one that no login handed out, before the dialog sends
  // anything.
  HttpHost::Host()->setSessionId("0123456789abcdef0123456789abcdef");
  open();
  rename("Ardan");
  tap(dialog.get(), kConfirmItem);
  waitForReply();
  settle();
  ASSERT_NE(messageBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), "session lost");
  EXPECT_NE(dialog->parent(), nullptr);
  EXPECT_EQ(completed, 0);
}

TEST_F(Rename, ABrokenNameNeverLeavesTheDialog) {
  open();
  rename("A");
  tap(dialog.get(), kConfirmItem);
  EXPECT_FALSE(dialog->isRequestPending());
  EXPECT_EQ(hint(), "name too short");
  // The request is expected not to exist, so half a second of frames passes before the server's
  // log is counted.
  f.stepFor(0.5f);
  EXPECT_EQ(server->log().count(LogQuery::forPath("/zone/1/UseItemServlet")), 0u);
}

TEST_F(Rename, CancelRunsTheCancelCallbackOnTheNextFrameAndLeaves) {
  open();
  tap(dialog.get(), kCancelItem);
  EXPECT_EQ(dialog->parent(), nullptr);
  // The dialog has already left the tree, but its callback waits for the next frame; the two
  // checks around the step hold that order.
  EXPECT_EQ(cancelled, 0);
  f.step();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(completed, 0);
}

TEST_F(Rename, TheLoggedAddressHidesTheSession) {
  // Capturing starts before the dialog opens, so the whole exchange is covered. The second check
  // shows that the request was logged at all; without it, an empty log would pass the first.
  testing_support::LogCapture log;
  open();
  rename("Ardan");
  tap(dialog.get(), kConfirmItem);
  waitForReply();
  EXPECT_FALSE(log.containsText(HttpHost::Host()->sessionId()));
  EXPECT_TRUE(log.containsText("UseItemServlet"));
}
