// A first start: nothing downloaded yet, so the texts come from the packaged localisation. Whatever stops the
// login road before the first table download, its box reads as a text, never as a bare key.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "account/ServiceLinks.h"
#include "app/AppDelegate.h"
#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "devserver/Fault.h"
#include "devserver/Match.h"
#include "devserver/Server.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TextHolder.h"
#include "runtime/DialogLayer.h"
#include "tests/classes/account/LoginWorld.h"

using devserver::Fault;
using devserver::Match;

namespace {

struct FirstStartCase {
  const char* name;
  Match (*match)();
  Fault (*fault)();
  // The fault hits the road the launch starts; otherwise the one the log-in tap starts.
  bool atLaunch;
};

std::string nameOf(const testing::TestParamInfo<FirstStartCase>& info) { return info.param.name; }
void PrintTo(const FirstStartCase& c, std::ostream* out) { *out << c.name; }

// What a key looks like: "msg_2", "ui_system_notice", "error52".
bool looksLikeAKey(const std::string& text) {
  static const std::regex kKey("[a-z]+(_[A-Za-z0-9]+)+|[a-z]+[0-9]+");
  return std::regex_match(text, kKey);
}

void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
  if (!node->isVisible()) return;
  if (const auto* holder = dynamic_cast<const engine::TextHolder*>(node)) out.push_back(holder->text());
  if (const auto* button = dynamic_cast<const engine::PushButton*>(node)) out.push_back(button->currentTitle());
  for (const engine::Node* child : node->children()) collectTexts(child, out);
}

// The texts of every dialog on the running scene, one list per dialog.
std::vector<std::vector<std::string>> dialogTexts() {
  std::vector<std::vector<std::string>> found;
  std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
    for (const engine::Node* child : node->children()) {
      if (dynamic_cast<const DialogLayer*>(child) && child->isVisibleInTree()) {
        found.emplace_back();
        collectTexts(child, found.back());
      } else {
        walk(child);
      }
    }
  };
  if (const engine::Scene* running = engine::Stage::shared().running()) walk(running);
  return found;
}

// The application launched as on a device, on a writable folder that holds only the server's configuration.
class FirstStartTexts : public LoginWorld, public testing::WithParamInterface<FirstStartCase> {
 protected:
  void SetUp() override {
    LoginWorld::SetUp();
    // Nothing downloaded: no texts but those the launch reads.
    rapidjson::Document none;
    none.SetObject();
    Singleton<L10NPrototype>::getSingleton()->loadFromJson(none);
    ServiceLinks::install();
  }
  void TearDown() override { engine::App::shared().setLifecycle(nullptr); }
  void launch() {
    engine::App::shared().setLifecycle(&delegate);
    engine::App::shared().startup();
  }
  // One box with a text of its own; none of its texts is a key.
  void expectOneBoxWithoutBareKeys() {
    ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
    settle();
    const std::vector<std::vector<std::string>> dialogs = dialogTexts();
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_FALSE(messages()[0].empty());
    for (const std::string& text : dialogs[0]) EXPECT_FALSE(looksLikeAKey(text)) << "a bare key: " << text;
  }

  AppDelegate delegate;
};

Fault serverError() { return Fault::http500(); }
Match platformServer() { return Match::raw("/json").always(); }
Match zoneList() { return Match::servlet("GetResourceServlet").once(); }
Match zoneLogin() { return Match::servlet("PlatLoginServlet").once(); }
Match handshake() { return Match::raw(devserver::Server::kSocketPath).once(); }
Match channelInit() { return Match::socket("CSQ_Init").once(); }
Match package() { return Match::raw("/res/package.zip").once(); }
Match tableReply() { return Match::socket("CSQ_GetGameResource").once(); }

}  // namespace

TEST_F(FirstStartTexts, TheLaunchReadsThePackagedTexts) {
  startServer();
  launch();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  const engine::Files& files = engine::Files::shared();
  EXPECT_EQ(files.resolve("localization.json"), files.resourceRoot() + "Json/localization.json");
  EXPECT_NE(localizedString("msg_2"), "msg_2");
}

TEST_P(FirstStartTexts, AFailureBeforeTheFirstDownloadShowsNoBareKey) {
  const FirstStartCase& c = GetParam();
  startServer();
  if (c.atLaunch) server->server().fault(c.match(), c.fault());
  launch();
  if (!c.atLaunch) {
    ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
    server->server().fault(c.match(), c.fault());
    tapLogin();
  }
  expectOneBoxWithoutBareKeys();
}

TEST_F(FirstStartTexts, WithoutANetworkTheChannelStepShowsNoBareKey) {
  startServer();
  launch();
  ASSERT_TRUE(waitFor([&] { return zoneShown(); }));
  java.networkUp = false;
  tapLogin();
  expectOneBoxWithoutBareKeys();
}

INSTANTIATE_TEST_SUITE_P(Roads, FirstStartTexts,
                         testing::Values(FirstStartCase{"PlatformServerDown", &platformServer, &Fault::drop, true},
                                         FirstStartCase{"ZoneListFailed", &zoneList, &serverError, true},
                                         FirstStartCase{"ZoneLoginFailed", &zoneLogin, &serverError, false},
                                         FirstStartCase{"SocketDropped", &handshake, &Fault::drop, false},
                                         FirstStartCase{"ChannelClosed", &channelInit, &Fault::close, false},
                                         FirstStartCase{"ChannelNeverAnswered", &channelInit, &Fault::neverAnswer,
                                                        false},
                                         FirstStartCase{"PackageDropped", &package, &Fault::drop, false},
                                         FirstStartCase{"PackageNotAPackage", &package, &Fault::nonJson, false},
                                         FirstStartCase{"TableClosed", &tableReply, &Fault::close, false}),
                         nameOf);
