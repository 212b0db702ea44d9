// The own-account dialogs on their own: edit boxes in place of the placeholders, typed text in the fields,
// the checks in the hint, the modes, and what reaches the delegates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/AccountMainLayer.h"
#include "account/AccountTipsLayer.h"
#include "account/BindMailLayer.h"
#include "account/ChangePasswordLayer.h"
#include "account/RecoverPasswordLayer.h"
#include "tests/classes/account/AccountScreenFixture.h"

namespace {

// Tag paths of the dialogs' controls in their layouts.
const std::initializer_list<int> kLoginItem = {1, 11, 1};
const std::initializer_list<int> kRegistItem = {1, 11, 2};
const std::initializer_list<int> kMainBackItem = {1, 11, 3};
const std::initializer_list<int> kBindItem = {1, 10, 1};
const std::initializer_list<int> kBindBackItem = {1, 10, 3};
// The same path as kBindItem is no clash: a path is resolved below the dialog handed to tap(), and
// the two belong to different layouts.
const std::initializer_list<int> kChangeItem = {1, 10, 1};
const std::initializer_list<int> kRecoverItem = {1, 7, 1};
const std::initializer_list<int> kTipConfirmItem = {1, 3, 1};
const std::initializer_list<int> kTipBackItem = {1, 3, 2};

// Base of the dialog tests. No helper or platform client stands behind the dialogs here, so
// whatever a dialog sends ends in a lambda that the test installed as its delegate.
struct AccountDialogs : AccountScreenFixture {
  std::vector<std::string> heard;

  template <class D>
  D* open(D* dialog) {
    // An ASSERT macro returns void and so can't be used in a function with a result. The failure
    // is recorded here and the null passed on for the caller to handle.
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return nullptr;
    scene->addChild(dialog);
    dialog->show();
    settle();
    return dialog;
  }
  // Opens the log-in dialog with both delegates recording into heard. The leading word tells a
  // log-in from a registration that carries the same address and password.
  AccountMainLayer* openMain() {
    AccountMainLayer* d = open(AccountMainLayer::make());
    if (!d) return nullptr;
    d->setLoginDelegate(
        [this](const std::string& e, const std::string& p) { heard.push_back("login " + e + " " + p); });
    d->setRegistDelegate(
        [this](const std::string& e, const std::string& p) { heard.push_back("regist " + e + " " + p); });
    return d;
  }
  // A hidden label reads as "", whatever text it still holds, so comparing with "" means that no
  // complaint is on show.
  static std::string hint(AccountInputLayer* d) { return d->hintLabel()->isVisible() ? d->hintLabel()->text() : ""; }
};

struct LoginCase {
  const char* email;
  const char* password;
  const char* hint;  // empty: sent
  // GoogleTest finds this by argument-dependent lookup and prints the inputs of a failing case in
  // readable form instead of the bytes of three pointers.
  friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.email << " / " << c.password; }
};

class LoginChecks : public AccountDialogs, public ::testing::WithParamInterface<LoginCase> {};

}  // namespace

TEST_F(AccountDialogs, EachInputIsAnEditBoxInThePlaceholdersPlace) {
  AccountMainLayer* d = openMain();
  ASSERT_NE(d, nullptr);
  const engine::InputMode modes[] = {engine::InputMode::EmailAddress, engine::InputMode::SingleLine,
                                     engine::InputMode::SingleLine};
  for (int tag = 1; tag <= 3; ++tag) {
    engine::TextField* box = d->inputBox(tag);
    ASSERT_NE(box, nullptr) << tag;
    EXPECT_EQ(box->tag(), tag);
    EXPECT_EQ(box->inputMode(), modes[tag - 1]);
    // Compares two conditions at once: the box for tag 1 must lack the password flag, while those
    // for tags 2 and 3 must carry it.
    EXPECT_EQ(box->inputFlag() == engine::InputFlag::Password, tag != 1) << tag;
    EXPECT_EQ(box->fontSize(), 32);
    EXPECT_EQ(box->returnKey(), engine::ReturnKey::Done);
    EXPECT_EQ(box->touchPriority(), AccountInputLayer::kEditBoxPriority);
    EXPECT_EQ(box->listener(), d);
    ASSERT_NE(box->background(), nullptr);
    EXPECT_EQ(box->background()->className(), "NinePatch");
    EXPECT_EQ(box->contentSize().width, 300);
  }
  EXPECT_EQ(d->inputBox(1)->position().y, 520);
  EXPECT_EQ(d->inputBox(3)->parent()->tag(), 7) << "the confirmation box stays in its row";
  EXPECT_FALSE(d->hintLabel()->isVisible());
}

TEST_F(AccountDialogs, TypedTextFillsTheFieldOfItsBox) {
  AccountMainLayer* d = openMain();
  type(d->inputBox(1), "a@b.c");
  type(d->inputBox(2), "secret1");
  EXPECT_EQ(d->getEmail(), "a@b.c");
  EXPECT_EQ(d->getPassword(), "secret1");
  EXPECT_TRUE(d->inputBox(2)->isEditing());
  // Checks the opposite direction: values set by code must replace what was typed, both in the box
  // and in what the getters return.
  d->setDefaultAccount("x@y.z", "other12");
  EXPECT_EQ(d->inputBox(1)->text(), "x@y.z");
  EXPECT_EQ(d->getPassword(), "other12");
}

// Runs once per LoginCase below. The hint and heard are checked together, since a refused input
// must show its text and also send nothing, and an accepted one must do the reverse.
TEST_P(LoginChecks, AreShownInTheHintOrTheInputIsSent) {
  AccountMainLayer* d = openMain();
  type(d->inputBox(1), GetParam().email);
  type(d->inputBox(2), GetParam().password);
  tap(d, kLoginItem);
  EXPECT_EQ(hint(d), GetParam().hint);
  // Looks at the first character of the expected hint: a terminating zero means the empty string,
  // hence a case that has to reach the delegate.
  if (*GetParam().hint) {
    EXPECT_TRUE(heard.empty());
  } else {
    EXPECT_EQ(heard, std::vector<std::string>{std::string("login ") + GetParam().email + " " + GetParam().password});
  }
}

// The lengths sit on both sides of the limits: 5 characters are refused and 6 sent, 20 are sent
// and 21 refused. The last case breaks the address and the length rule together to pin down which
// hint wins.
INSTANTIATE_TEST_SUITE_P(Inputs, LoginChecks,
                         ::testing::Values(LoginCase{"not-an-address", "secret1", "bad address"},
                                           LoginCase{"a@b.c", "12345", "too short"},
                                           LoginCase{"a@b.c", "123456789012345678901", "too long"},
                                           LoginCase{"a@b.c", "123456", ""},
                                           LoginCase{"a@b.c", "12345678901234567890", ""},
                                           LoginCase{"a@b.c", "六个汉字六个", ""},  // characters, not bytes
                                           LoginCase{"bad", "1", "bad address"}));  // the address comes first

TEST_F(AccountDialogs, RegistInLogInModeOnlySwitchesToRegistrationAndEmptiesTheInputs) {
  AccountMainLayer* d = openMain();
  type(d->inputBox(1), "a@b.c");
  type(d->inputBox(2), "secret1");
  tap(d, kLoginItem);  // sent, so the log-in button was there
  // Drops the log-in recorded just above, so that the emptiness check after the next tap speaks
  // about the registration button alone.
  heard.clear();
  // The first tap on this button changes the mode and sends nothing; only a tap made in
  // registration mode submits. The later steps therefore tap it again after filling in the boxes.
  tap(d, kRegistItem);
  EXPECT_EQ(d->mode(), AccountMainLayer::kRegister);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(d->getEmail(), "");
  EXPECT_EQ(d->inputBox(1)->text(), "");
  EXPECT_FALSE(nodeByTagPath(d, kLoginItem)->isVisible());
  EXPECT_TRUE(nodeByTagPath(d, {1, 7})->isVisible()) << "the confirmation row";

  type(d->inputBox(1), "a@b.c");
  type(d->inputBox(2), "secret1");
  type(d->inputBox(3), "secret2");
  tap(d, kRegistItem);
  EXPECT_EQ(hint(d), "not the same") << "even though both are long enough";
  // Emptied before retyping, so the box ends up with exactly "secret1" instead of relying on how
  // typeText() treats text already there.
  d->inputBox(3)->setText("");
  type(d->inputBox(3), "secret1");
  tap(d, kRegistItem);
  // A single entry also proves that the earlier attempt with differing passwords never reached the
  // delegate, as heard was empty before it.
  EXPECT_EQ(heard, std::vector<std::string>{"regist a@b.c secret1"});
  EXPECT_EQ(hint(d), "");
}

// The input breaks three rules at once: "nope" is no address, "1" is too short and "2" differs
// from it. Only the address may be reported.
TEST_F(AccountDialogs, RegistrationChecksTheAddressFirst) {
  AccountMainLayer* d = openMain();
  tap(d, kRegistItem);
  type(d->inputBox(1), "nope");
  type(d->inputBox(2), "1");
  type(d->inputBox(3), "2");
  tap(d, kRegistItem);
  EXPECT_EQ(hint(d), "bad address");
}

TEST_F(AccountDialogs, BackLeavesRegistrationThenTheDialog) {
  AccountMainLayer* d = openMain();
  // Holds a reference because the second tap on back takes the dialog off the scene, and
  // d->parent() is still read after that.
  engine::Retained<AccountMainLayer> keep(d);
  tap(d, kRegistItem);
  type(d->inputBox(1), "a@b.c");
  tap(d, kMainBackItem);
  EXPECT_EQ(d->mode(), AccountMainLayer::kLogin);
  EXPECT_EQ(d->getEmail(), "");
  EXPECT_FALSE(nodeByTagPath(d, {1, 7})->isVisible());
  EXPECT_TRUE(nodeByTagPath(d, {1, 12})->isVisible()) << "the log-in caption";
  tap(d, kMainBackItem);
  EXPECT_EQ(d->parent(), nullptr);
}

TEST_F(AccountDialogs, ChangePasswordIsDisabledWithoutAPlatformSession) {
  AccountMainLayer* d = openMain();
  ASSERT_NE(d->changePasswordButton(), nullptr);
  EXPECT_FALSE(d->changePasswordButton()->isEnabled());
  // The delegates add different amounts, 1 for changing and 10 for recovering, so the sum shows
  // which of them ran: 0 after the first tap, 10 after the second.
  int opened = 0;
  d->setChangePasswordDelegate([&] { ++opened; });
  d->setRecovePasswordDelegate([&] { opened += 10; });
  tap(d, {1, 9});
  EXPECT_EQ(opened, 0);
  tap(d, {1, 10});
  EXPECT_EQ(opened, 10) << "recovery needs no session";
}

TEST_F(AccountDialogs, BindingChecksLikeARegistration) {
  BindMailLayer* d = open(BindMailLayer::make());
  std::vector<std::string> bound;
  d->setBindDelegate([&](const std::string& e, const std::string& p) { bound.push_back(e + " " + p); });
  type(d->inputBox(1), "a@b.c");
  type(d->inputBox(2), "secret1");
  type(d->inputBox(3), "secret9");
  tap(d, kBindItem);
  EXPECT_EQ(hint(d), "not the same");
  d->inputBox(3)->setText("");
  type(d->inputBox(3), "secret1");
  tap(d, kBindItem);
  EXPECT_EQ(bound, std::vector<std::string>{"a@b.c secret1"});
  tap(d, {1, 10, 2});  // the screenshot button does nothing
  EXPECT_NE(d->parent(), nullptr);
  // Taken before back is tapped, since removal from the scene would otherwise leave d without this
  // test's reference when its parent is read.
  engine::Retained<BindMailLayer> keep(d);
  tap(d, kBindBackItem);
  EXPECT_EQ(d->parent(), nullptr);
}

// Walks down the order of the checks by mending one fault at a time: missing old password, then
// differing new ones, then their length. The delegate must stay silent until all three pass.
TEST_F(AccountDialogs, PasswordChangeChecksTheOldOneFirst) {
  ChangePasswordLayer* d = open(ChangePasswordLayer::make());
  std::vector<std::string> changed;
  d->setChangePasswordDelegate([&](const std::string& o, const std::string& n) { changed.push_back(o + ">" + n); });
  // "1" and "2" are both too short and unequal while the old password is empty, so each later rule
  // is already broken when the first hint is expected.
  type(d->inputBox(2), "1");
  type(d->inputBox(3), "2");
  tap(d, kChangeItem);
  EXPECT_EQ(hint(d), "old one missing") << "before any other check";
  type(d->inputBox(1), "secret1");
  tap(d, kChangeItem);
  EXPECT_EQ(hint(d), "not the same");
  // Makes the confirmation equal to the new password, "1" and "1", which leaves the length as the
  // one remaining fault.
  d->inputBox(3)->setText("");
  type(d->inputBox(3), "1");
  tap(d, kChangeItem);
  EXPECT_EQ(hint(d), "too short");
  EXPECT_TRUE(changed.empty());
  for (int tag : {2, 3}) {
    d->inputBox(tag)->setText("");
    type(d->inputBox(tag), "secret2");
  }
  tap(d, kChangeItem);
  EXPECT_EQ(changed, std::vector<std::string>{"secret1>secret2"});
}

TEST_F(AccountDialogs, RecoveryNeedsAnAddress) {
  RecoverPasswordLayer* d = open(RecoverPasswordLayer::make());
  std::vector<std::string> asked;
  d->setRecoveDelegate([&](const std::string& e) { asked.push_back(e); });
  // An address handed in by code is put into the box unchecked; it is judged when the recover
  // button is tapped.
  d->setEMail("not an address");
  EXPECT_EQ(d->inputBox(1)->text(), "not an address");
  tap(d, kRecoverItem);
  EXPECT_EQ(hint(d), "bad address");
  d->inputBox(1)->setText("");
  type(d->inputBox(1), "a@b.c");
  tap(d, kRecoverItem);
  EXPECT_EQ(asked, std::vector<std::string>{"a@b.c"});
}

TEST_F(AccountDialogs, TheSharedTipLayoutShowsOneTextPerKind) {
  for (int kind : {AccountTipsLayer::kBound, AccountTipsLayer::kRegistered}) {
    // These tips are never added to the scene, so this reference is what keeps them alive while
    // their children are inspected.
    engine::Retained<AccountTipsLayer> tip(AccountTipsLayer::make(kind));
    ASSERT_NE(tip.get(), nullptr);
    engine::Node* texts = nodeByTagPath(tip.get(), {1, 1, 1});
    EXPECT_EQ(texts->childByTag(AccountTipsLayer::kBoundText)->isVisible(), kind == AccountTipsLayer::kBound);
    EXPECT_EQ(texts->childByTag(AccountTipsLayer::kRegisteredText)->isVisible(), kind == AccountTipsLayer::kRegistered);
  }
  // A kind outside the known ones yields null instead of a tip with no text, so callers have to be
  // ready for null.
  EXPECT_EQ(AccountTipsLayer::make(5), nullptr);
  EXPECT_NE(AccountTipsLayer::make(AccountTipsLayer::kPasswordChanged), nullptr);
  EXPECT_NE(AccountTipsLayer::make(AccountTipsLayer::kRecoverySent), nullptr);
}

TEST_F(AccountDialogs, ATipWithoutDelegatesLeavesOnBackAndIgnoresConfirm) {
  AccountTipsLayer* tip = open(AccountTipsLayer::make(AccountTipsLayer::kRecoverySent));
  engine::Retained<AccountTipsLayer> keep(tip);
  tip->setEMail("a@b.c");
  EXPECT_EQ(tip->emailLabel()->text(), "a@b.c");
  // With no delegate set, confirm must leave the tip attached; it is back that removes it.
  tap(tip, kTipConfirmItem);
  EXPECT_NE(tip->parent(), nullptr);
  tap(tip, kTipBackItem);
  EXPECT_EQ(tip->parent(), nullptr);
}
