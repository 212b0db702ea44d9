// The own-account road from the real login screen: its switch-account button opens the account dialog, and a
// log-in there takes the login road on to the game.
#include <gtest/gtest.h>

#include "account/AccountDialogsHelper.h"
#include "account/AccountMainLayer.h"
#include "account/ChannelHelperAndroid.h"
#include "account/LoginScene.h"
#include "base/LayoutMembers.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextLabel.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "platform/JavaBridge.h"
#include "runtime/ErrorDialog.h"
#include "runtime/SceneIds.h"
#include "tests/classes/account/LoginWorld.h"

namespace {

// Each list is a path of child tags with its own starting node: this one begins at the login
// screen, kLoginItem at the account dialog and kBoxBackButton at the binding offer.
const std::initializer_list<int> kSwitchAccountItem = {6, 3};
const std::initializer_list<int> kLoginItem = {1, 11, 1};
const std::initializer_list<int> kBoxBackButton = {1, 4};

// The returning player's channel account behind the own-account channel.
struct LoginAccount : LoginWorld {
  void SetUp() override {
    LoginWorld::SetUp();
    java.form = "uid=returning&token=returning-token";
    // Installed after the base set-up, so that this is the flag the login screen reads.
    platform::JavaBridge::shared().installStatic(
        ChannelHelperAndroid::kJavaClass, "channelFlag", "()Ljava/lang/String;",
        [](const platform::JavaArgs&) { return platform::JavaValue(std::string("apple")); });
  }
  // From the pause with the zone shown: the switch-account tap, the own account typed in, the log-in tap.
  void logInOwnAccount(const std::string& email, const std::string& password) {
    LoginScene* login = untilZoneShown();
    // A fatal assertion leaves only this helper, not the test that called it, so the callers check
    // their own results again.
    ASSERT_NE(login, nullptr);
    touches.tapNode(nodeByTagPath(login, kSwitchAccountItem));
    settle();
    // The login screen's state label carries the same tag as the dialog. The cast turns it into
    // null and the search goes on, so a lookup by tag alone would not be enough here.
    AccountMainLayer* account = nullptr;
    for (engine::Node* child : login->children())
      if (child->tag() == AccountDialogsHelper::kAccountTag && !account)
        account = dynamic_cast<AccountMainLayer*>(child);
    ASSERT_NE(account, nullptr) << "beside the screen's own node of that tag";
    for (auto [tag, text] :
         {std::pair{AccountMainLayer::kEMailTag, email}, {AccountMainLayer::kPasswordTag, password}}) {
      // The tap comes first so that the box is being edited when the text arrives.
      touches.tapNode(account->inputBox(tag));
      account->inputBox(tag)->typeText(text);
    }
    touches.tapNode(nodeByTagPath(account, kLoginItem));
  }
};

}  // namespace

TEST_F(LoginAccount, AnOwnAccountLogInTakesTheRoadOnToTheGame) {
  startServer();
  server->platform()->addAccount("own@b.c", "secret1");
  logInOwnAccount("own@b.c", "secret1");
  LoginScene* login = screen();
  ASSERT_NE(login, nullptr);
  // Entering the game replaces the login scene. Holding it keeps the pointer and its label valid
  // for the parent check after the wait.
  engine::Retained<LoginScene> keep(login);
  engine::Node* stateLabel = login->stateLabel();
  ASSERT_TRUE(waitFor([&] { return tolvask::PlatformSdk::hasLogin(); }));
  EXPECT_EQ(stateLabel->parent(), login) << "the screen's own node of the dialog's tag stays";
  EXPECT_TRUE(enterScene(kSceneMainMenu)) << "at scene " << sceneId();
  // The first Java call shows that the tap went through the channel before the dialog took over.
  EXPECT_EQ(java.calls.front(), "switchAccount");
}

TEST_F(LoginAccount, DecliningTheBindingOfAnAccountWithoutAnEMailAlsoGoesOn) {
  startServer();
  // The name looks like an e-mail address, but the account is registered by name only, which is
  // what brings up the binding offer.
  server->platform()->addNamedAccount("old@name.example", "secret1");
  logInOwnAccount("old@name.example", "secret1");
  ASSERT_TRUE(waitFor([&] { return !messages().empty(); }));
  EXPECT_EQ(messages().front(), "Bind your account to an e-mail address so you never lose it?");
  settle();
  ErrorDialog* offer = nullptr;
  // The box is a direct child of the running scene, and the last match is taken.
  for (engine::Node* child : engine::Stage::shared().running()->children())
    if (auto* box = dynamic_cast<ErrorDialog*>(child)) offer = box;
  ASSERT_NE(offer, nullptr);
  // The back button declines the offer, and the login road must still go on to the main menu.
  touches.tapNode(nodeByTagPath(offer, kBoxBackButton));
  EXPECT_TRUE(enterScene(kSceneMainMenu)) << "at scene " << sceneId();
}
