// The login screen's account road against the local platform server: the dialogs typed into and tapped
// through, real requests, the replies' tips, message boxes and the road's next step.
#include <gtest/gtest.h>

#include <string>

#include "account/AccountDialogsHelper.h"
#include "account/AccountMainLayer.h"
#include "account/AccountTipsLayer.h"
#include "account/BindMailLayer.h"
#include "account/ChangePasswordLayer.h"
#include "account/RecoverPasswordLayer.h"
#include "devserver/PlatformServer.h"
#include "libs/tolvask/common/platform/PlatformPacketsCodec.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "libs/tolvask/common/utils/PacketSecurity.h"
#include "runtime/GameManager.h"
#include "tests/classes/account/AccountScreenFixture.h"
#include "tests/libs/tolvask/common/TestConfig.h"
#include "tests/support/LoopbackServer.h"

using tolvask::PlatformSdk;

namespace {

const std::initializer_list<int> kLoginItem = {1, 11, 1};
const std::initializer_list<int> kRegistItem = {1, 11, 2};
const std::initializer_list<int> kChangePasswordButton = {1, 9};
const std::initializer_list<int> kForgetPasswordButton = {1, 10};
const std::initializer_list<int> kBindItem = {1, 10, 1};
const std::initializer_list<int> kChangeItem = {1, 10, 1};
const std::initializer_list<int> kRecoverItem = {1, 7, 1};
const std::initializer_list<int> kTipConfirmItem = {1, 3, 1};
const std::initializer_list<int> kTipBackItem = {1, 3, 2};
// Paths within the message box rather than within an account dialog; the binding offer is answered
// through them.
const std::initializer_list<int> kBoxConfirmButton = {1, 3};
const std::initializer_list<int> kBoxBackButton = {1, 4};

// The login screen stand-in (a layer on the running scene) with the helper as the platform client's delegate
// and a road that counts its steps.
struct AccountFlow : AccountScreenFixture {
  // Declared ahead of server because members are destroyed in reverse order: the server that calls
  // into the platform goes first.
  devserver::PlatformServer platform;
  testing_support::LoopbackServer server;  // stops before the platform goes
  JavaChannel channel;
  engine::Retained<engine::InputLayer> screen;
  engine::Retained<AccountDialogsHelper> helper;
  // Counts calls of the callback given to the helper, which stands for the login screen moving on.
  // Tests compare it with exact values, so a step taken twice fails as well as one left out.
  int roadSteps = 0;

  void SetUp() override {
    // Written before PacketSecurity::init() below, so that the client is configured with the
    // public key of this very platform object.
    tolvask_testing::loadTestConfig(writable.path(), {{tolvask::PacketSecurity::kConfigKey, platform.publicKeyPem()}});
    AccountScreenFixture::SetUp();
    platform.install(server.server());
    tolvask::PacketSecurity::init();
    tolvask::platform_packets_codec::init();
    tolvask::TaskThreadTimer::init();
    PlatformSdk::shared()->_init("apple", server.url(devserver::PlatformServer::kPath), 1001, 3, "1.0.0");
    channel.flag("apple");
    // An empty answer means no remembered account. Tests that need one call info() again before
    // opening the dialog.
    channel.info("");
    screen = engine::InputLayer::create();
    scene->addChild(screen.get());
    helper = AccountDialogsHelper::create(screen.get(), [this] { ++roadSteps; });
    // From here on the replies of the client go to the helper, which turns them into tips, message
    // boxes and road steps.
    PlatformSdk::shared()->setDelegate(helper.get());
  }
  // The client is shared by the whole process while the helper goes with this fixture, so the
  // delegate is cleared before it would dangle.
  void TearDown() override { PlatformSdk::shared()->setDelegate(nullptr); }

  // Null once the dialog has left the screen, which is how the tests tell a closed dialog from an
  // open one.
  engine::Node* dialog(int tag) const { return screen->childByTag(tag); }
  // Goes through the helper like the switch-account button does. On channels where no dialog opens
  // the result is null, so callers assert it before use.
  AccountMainLayer* openAccount() {
    helper->switchAccountClicked();
    settle();
    auto* account = dynamic_cast<AccountMainLayer*>(dialog(AccountDialogsHelper::kAccountTag));
    EXPECT_NE(account, nullptr);
    return account;
  }
  // Returns as soon as the button is tapped, with the request still under way; the caller has to
  // wait for the outcome. A failed ASSERT in here ends this helper only, not the test that called
  // it.
  void logInThroughTheDialog(const std::string& email, const std::string& password) {
    AccountMainLayer* account = openAccount();
    ASSERT_NE(account, nullptr);
    type(account->inputBox(AccountMainLayer::kEMailTag), email);
    type(account->inputBox(AccountMainLayer::kPasswordTag), password);
    tap(account, kLoginItem);
  }
  // Steps until the condition holds, the replies travelling over loopback meanwhile; then lets what the
  // reply showed open.
  void waitFor(const std::function<bool()>& done) {
    // Whether the condition was met isn't handed back, so tests assert the expected state again
    // after waiting.
    f.stepUntilReal(done, 20);
    settle();
  }
  // A tip is a child of the dialog whose request it answers, not of the screen. A null dialog
  // gives null, which lets wait conditions use this freely.
  static AccountTipsLayer* tipOf(engine::Node* dialog) {
    return dialog ? dynamic_cast<AccountTipsLayer*>(dialog->childByTag(AccountDialogsHelper::kTipTag)) : nullptr;
  }
  static bool spinning() { return GameManager::sharedGameManager()->isIndicatorActived(); }
  // An account without an e-mail logs in, the offer is taken and "new@b.c" bound with "secret2"; the binding
  // dialog once its tip shows.
  BindMailLayer* bindThroughTheOffer() {
    // A log-in name that was added without an e-mail address is what makes the helper offer the
    // binding after the log-in.
    platform.addNamedAccount("old@name.example", "secret1");
    logInThroughTheDialog("old@name.example", "secret1");
    waitFor([] { return messageBox() != nullptr; });
    // A missing box or dialog yields null rather than an assertion, as this function has a result;
    // the tests assert the returned pointer.
    if (!messageBox()) return nullptr;
    tap(messageBox(), kBoxConfirmButton);
    settle();
    auto* binding = dynamic_cast<BindMailLayer*>(dialog(AccountDialogsHelper::kBindTag));
    if (!binding) return nullptr;
    type(binding->inputBox(BindMailLayer::kEMailTag), "new@b.c");
    type(binding->inputBox(BindMailLayer::kPasswordTag), "secret2");
    type(binding->inputBox(BindMailLayer::kConfirmTag), "secret2");
    tap(binding, kBindItem);
    waitFor([&] { return tipOf(binding) != nullptr; });
    return binding;
  }
};

}  // namespace

TEST_F(AccountFlow, TheRememberedAccountLogsInAndTheRoadGoesOn) {
  platform.addAccount("a@b.c", "secret1");
  channel.info(R"({"email":"a@b.c","password":"secret1"})");
  AccountMainLayer* account = openAccount();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(JavaChannel::count("switchAccount"), 1);
  EXPECT_EQ(account->inputBox(AccountMainLayer::kEMailTag)->text(), "a@b.c");
  EXPECT_EQ(account->getPassword(), "secret1");
  tap(account, kLoginItem);
  // Read straight after the tap, before any waiting: the indicator has to be up while the request
  // is on its way.
  EXPECT_TRUE(spinning());
  waitFor([&] { return roadSteps > 0; });
  // The wait ends at the first step, and the frames that waitFor() lets run afterwards give a
  // second, unwanted one the chance to show.
  EXPECT_EQ(roadSteps, 1);
  EXPECT_FALSE(spinning());
  EXPECT_EQ(dialog(AccountDialogsHelper::kAccountTag), nullptr);
  EXPECT_TRUE(PlatformSdk::hasLogin());
  EXPECT_EQ(PlatformSdk::getData()->email, "a@b.c");
}

// Valid JSON with a number and an array where strings belong. The dialog must still open, with
// both fields empty.
TEST_F(AccountFlow, ARememberedAccountOfTheWrongShapeLeavesTheInputsEmpty) {
  channel.info(R"({"email":5,"password":["x"]})");
  AccountMainLayer* account = openAccount();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->getEmail(), "");
  EXPECT_EQ(account->getPassword(), "");
}

// The 2000 opening brackets are never closed, so the document can't be read as a whole. The
// well-formed address in front of them must not be taken over either.
TEST_F(AccountFlow, ARememberedAccountNestedPastTheReaderLimitLeavesTheInputsEmpty) {
  channel.info(R"({"email":"a@b.c","password":)" + std::string(2000, '['));
  AccountMainLayer* account = openAccount();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->getEmail(), "");
  EXPECT_EQ(account->getPassword(), "");
}

// The channel flag decides: here the Java side is asked once to switch its account and the
// helper's own dialog stays away, whereas with "apple" both happen.
TEST_F(AccountFlow, OtherChannelsOnlySwitchTheirOwnAccount) {
  channel.flag("91");
  helper->switchAccountClicked();
  settle();
  EXPECT_EQ(JavaChannel::count("switchAccount"), 1);
  EXPECT_EQ(dialog(AccountDialogsHelper::kAccountTag), nullptr);
}

TEST_F(AccountFlow, ARefusalShowsTheServersMessageAndKeepsTheDialog) {
  platform.addAccount("a@b.c", "secret1");
  logInThroughTheDialog("a@b.c", "secret2");
  waitFor([] { return messageBox() != nullptr; });
  EXPECT_EQ(messageBox()->message(), "wrong account or password");
  EXPECT_FALSE(spinning());
  EXPECT_NE(dialog(AccountDialogsHelper::kAccountTag), nullptr);
  EXPECT_EQ(roadSteps, 0);
}

TEST_F(AccountFlow, ARefusalWithoutATextShowsItsCode) {
  // Replaces the platform's answer to this one request, so no account has to exist. With the text
  // empty, the code 11 has to appear as "errorCode:11".
  platform.onPlatform("CSQ_PlatUserLogin",
                      [](const devserver::PlatformCall&) { return devserver::PlatformReply::error(11, ""); });
  logInThroughTheDialog("a@b.c", "secret1");
  waitFor([] { return messageBox() != nullptr; });
  EXPECT_EQ(messageBox()->message(), "errorCode:11");
}

TEST_F(AccountFlow, AnAccountWithoutAnEMailIsOfferedTheBindingAndCancelGoesOn) {
  platform.addNamedAccount("old@name.example", "secret1");
  logInThroughTheDialog("old@name.example", "secret1");
  waitFor([] { return messageBox() != nullptr; });
  ErrorDialog* offer = messageBox();
  EXPECT_EQ(offer->message(), "Bind an address?");
  // The log-in has succeeded, so its dialog is gone, yet the road waits at 0 until the player
  // answers the offer.
  EXPECT_EQ(dialog(AccountDialogsHelper::kAccountTag), nullptr);
  EXPECT_EQ(roadSteps, 0);
  tap(offer, kBoxBackButton);
  // Cancelling needs no request, so a couple of frames are enough and no waiting on the server
  // takes place.
  f.stepFrames(2);
  EXPECT_EQ(roadSteps, 1);
  EXPECT_EQ(dialog(AccountDialogsHelper::kBindTag), nullptr);
}

// Follows the binding to its end: the platform knows the new address and password before the tip
// is confirmed, and only the log-in started by confirm moves the road, from 0 to 1.
TEST_F(AccountFlow, TheOfferedBindingBindsAndItsTipLogsInWithTheBoundAddress) {
  BindMailLayer* binding = bindThroughTheOffer();
  ASSERT_NE(binding, nullptr);
  AccountTipsLayer* tip = tipOf(binding);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->emailLabel()->text(), "new@b.c");
  EXPECT_FALSE(nodeByTagPath(tip, {1, 1, 1, AccountTipsLayer::kRegisteredText})->isVisible());
  EXPECT_TRUE(platform.passwordMatches("new@b.c", "secret2"));
  EXPECT_EQ(roadSteps, 0);

  tap(tip, kTipConfirmItem);
  waitFor([&] { return roadSteps > 0; });
  EXPECT_EQ(roadSteps, 1);
  EXPECT_EQ(dialog(AccountDialogsHelper::kBindTag), nullptr);
  EXPECT_EQ(PlatformSdk::getData()->email, "new@b.c");
}

// Leaving by back drops the tip together with its dialog and starts no log-in, so the road stays
// at 0.
TEST_F(AccountFlow, TheBindingTipsBackClosesTheBindingDialog) {
  BindMailLayer* binding = bindThroughTheOffer();
  ASSERT_NE(binding, nullptr);
  tap(tipOf(binding), kTipBackItem);
  EXPECT_EQ(dialog(AccountDialogsHelper::kBindTag), nullptr);
  EXPECT_EQ(roadSteps, 0);
}

TEST_F(AccountFlow, RegistrationShowsItsTipWhoseConfirmLogsIn) {
  AccountMainLayer* account = openAccount();
  ASSERT_NE(account, nullptr);
  // The first tap switches the dialog to registration, which also empties the inputs; hence the
  // typing comes after it and a second tap submits.
  tap(account, kRegistItem);
  type(account->inputBox(AccountMainLayer::kEMailTag), "new@b.c");
  type(account->inputBox(AccountMainLayer::kPasswordTag), "secret1");
  type(account->inputBox(AccountMainLayer::kConfirmTag), "secret1");
  tap(account, kRegistItem);
  waitFor([&] { return tipOf(account) != nullptr; });
  AccountTipsLayer* tip = tipOf(account);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->emailLabel()->text(), "new@b.c");
  EXPECT_FALSE(nodeByTagPath(tip, {1, 1, 1, AccountTipsLayer::kBoundText})->isVisible());
  EXPECT_TRUE(platform.passwordMatches("new@b.c", "secret1"));
  tap(tip, kTipConfirmItem);
  waitFor([&] { return roadSteps > 0; });
  EXPECT_EQ(dialog(AccountDialogsHelper::kAccountTag), nullptr);
}

TEST_F(AccountFlow, PasswordChangeWithASessionShowsItsTipWhoseConfirmClosesTheDialog) {
  platform.addAccount("a@b.c", "secret1");
  // Logs in through the client directly, since a session is merely the precondition here: without
  // one the change-password button is disabled.
  ASSERT_TRUE(PlatformSdk::userLogin("", "a@b.c", "", "secret1"));
  waitFor([] { return PlatformSdk::hasLogin(); });
  ++roadSteps;  // the log-in above went through the helper too
  AccountMainLayer* account = openAccount();
  ASSERT_NE(account, nullptr);
  EXPECT_TRUE(account->changePasswordButton()->isEnabled());
  // The channel remembers nothing in this test, so the address shown stems from the log-in above.
  EXPECT_EQ(account->inputBox(AccountMainLayer::kEMailTag)->text(), "a@b.c");
  tap(account, kChangePasswordButton);
  settle();
  auto* change = dynamic_cast<ChangePasswordLayer*>(dialog(AccountDialogsHelper::kChangePasswordTag));
  ASSERT_NE(change, nullptr);
  type(change->inputBox(ChangePasswordLayer::kOldTag), "secret1");
  type(change->inputBox(ChangePasswordLayer::kNewTag), "secret2");
  type(change->inputBox(ChangePasswordLayer::kConfirmTag), "secret2");
  tap(change, kChangeItem);
  EXPECT_TRUE(spinning());
  waitFor([&] { return tipOf(change) != nullptr; });
  ASSERT_NE(tipOf(change), nullptr);
  EXPECT_EQ(tipOf(change)->emailLabel()->text(), "a@b.c");
  EXPECT_TRUE(platform.passwordMatches("a@b.c", "secret2"));
  tap(tipOf(change), kTipConfirmItem);
  // Confirm closes just the password dialog; the account dialog from which it was opened is still
  // there for the player.
  EXPECT_EQ(dialog(AccountDialogsHelper::kChangePasswordTag), nullptr);
  EXPECT_NE(dialog(AccountDialogsHelper::kAccountTag), nullptr);
}

TEST_F(AccountFlow, RecoveryStartsWithTheTypedAddressAndItsTipsBackClosesIt) {
  AccountMainLayer* account = openAccount();
  ASSERT_NE(account, nullptr);
  type(account->inputBox(AccountMainLayer::kEMailTag), "lost@b.c");
  tap(account, kForgetPasswordButton);
  settle();
  auto* recover = dynamic_cast<RecoverPasswordLayer*>(dialog(AccountDialogsHelper::kRecoverTag));
  ASSERT_NE(recover, nullptr);
  // The address typed into the account dialog is carried over, so the player need not enter it
  // twice.
  EXPECT_EQ(recover->inputBox(RecoverPasswordLayer::kEMailTag)->text(), "lost@b.c");
  tap(recover, kRecoverItem);
  waitFor([&] { return tipOf(recover) != nullptr; });
  ASSERT_NE(tipOf(recover), nullptr);
  EXPECT_EQ(tipOf(recover)->emailLabel()->text(), "lost@b.c");
  EXPECT_EQ(platform.mailsSent(), 1);
  tap(tipOf(recover), kTipConfirmItem);
  EXPECT_NE(dialog(AccountDialogsHelper::kRecoverTag), nullptr) << "the recovery tip has no confirm action";
  tap(tipOf(recover), kTipBackItem);
  EXPECT_EQ(dialog(AccountDialogsHelper::kRecoverTag), nullptr);
}

TEST_F(AccountFlow, AReplyWhoseDialogWasClosedShowsNoTip) {
  AccountMainLayer* account = openAccount();
  ASSERT_NE(account, nullptr);
  type(account->inputBox(AccountMainLayer::kEMailTag), "lost@b.c");
  tap(account, kForgetPasswordButton);
  settle();
  auto* recover = dynamic_cast<RecoverPasswordLayer*>(dialog(AccountDialogsHelper::kRecoverTag));
  ASSERT_NE(recover, nullptr);
  // The handlers are called directly instead of tapped, so no frames are stepped by the test
  // between sending and closing, and the reply finds its dialog gone.
  recover->onClickRecove(nullptr);
  recover->onClickBack(nullptr);  // closed by the player while the request runs
  // With no tip or box to wait for, the end of the indicator is the sign that the reply was
  // handled. The mail count then proves that the request did reach the platform.
  waitFor([&] { return !spinning(); });
  EXPECT_EQ(platform.mailsSent(), 1);
  EXPECT_EQ(dialog(AccountDialogsHelper::kRecoverTag), nullptr);
  EXPECT_EQ(messageBox(), nullptr);
}

TEST_F(AccountFlow, ARequestTheClientCannotSendShowsTheFailureInsteadOfASpinner) {
  platform.addAccount("a@b.c", "secret1");
  ASSERT_TRUE(PlatformSdk::userLogin("", "a@b.c", "", "secret1"));
  waitFor([] { return PlatformSdk::hasLogin(); });
  AccountMainLayer* account = openAccount();
  ASSERT_NE(account, nullptr);
  tap(account, kChangePasswordButton);
  settle();
  auto* change = dynamic_cast<ChangePasswordLayer*>(dialog(AccountDialogsHelper::kChangePasswordTag));
  ASSERT_NE(change, nullptr);
  // The platform client starts over (a new login screen does so): no session to sign with any more.
  PlatformSdk::shared()->_init("apple", server.url(devserver::PlatformServer::kPath), 1001, 3, "1.0.0");
  type(change->inputBox(ChangePasswordLayer::kOldTag), "secret1");
  type(change->inputBox(ChangePasswordLayer::kNewTag), "secret2");
  type(change->inputBox(ChangePasswordLayer::kConfirmTag), "secret2");
  tap(change, kChangeItem);
  // Checked without waitFor(): the refusal to send is known at once, so the indicator must not be
  // left running for a reply that won't come.
  EXPECT_FALSE(spinning());
  settle();
  ASSERT_NE(messageBox(), nullptr);
  EXPECT_EQ(messageBox()->message(), PlatformSdk::kNetworkFailureText);
  // The old password still matches, which shows that the failed attempt changed nothing on the
  // platform.
  EXPECT_TRUE(platform.passwordMatches("a@b.c", "secret1"));
}
