/*
 * Runs the account dialogs over the login screen and ties them to the platform's requests and
 * replies. A dialog hands its checked input to a delegate set here, which sends the request
 * through PlatformSdk and calls sent() for the spinner. The matching reply goes through failed(),
 * which hides that spinner, then looks its dialog up again by tag and puts a tip over it. No
 * dialog pointer is kept between request and reply, so a reply whose dialog has gone ends quietly.
 * A successful log-in removes the log-in and binding dialogs and reaches continueRoad(), by way of
 * the binding offer when the session has no e-mail address.
 */
#include "account/AccountDialogsHelper.h"

#include <json/json.h>

#include <vector>

#include "account/AccountMainLayer.h"
#include "account/AccountTipsLayer.h"
#include "account/BindMailLayer.h"
#include "account/ChangePasswordLayer.h"
#include "account/ChannelHelper.h"
#include "account/ErrorCodeText.h"
#include "account/RecoverPasswordLayer.h"
#include "base/CallbackHelper.h"
#include "base/JsonFiles.h"
#include "data/L10NPrototype.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "runtime/GameManager.h"

using tolvask::PlatformSdk;

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

// A text member of the remembered account; empty when absent or not text.
std::string textOf(const Json::Value& info, const char* key) {
  // info has to be an object or null, as jsoncpp treats a text key on any other value as an error.
  // A missing key gives a null value, which is not a string and so ends as the empty text.
  const Json::Value& v = info[key];
  return v.isString() ? v.asString() : std::string();
}

void removeNode(const engine::WeakRef<engine::Node>& node) {
  if (engine::Node* n = node.get()) {
    // Removal can drop the node's last reference while removeFromParent is still running on it;
    // this hold puts the deletion off until the call has returned.
    engine::Retained<engine::Node> keep(n);
    n->removeFromParent(true);
  }
}

}  // namespace

AccountDialogsHelper* AccountDialogsHelper::create(engine::Node* screen, std::function<void()> login) {
  return engine::makeAutoreleased<AccountDialogsHelper>(screen, std::move(login));
}

bool AccountDialogsHelper::init(engine::Node* screen, std::function<void()> login) {
  _screen = screen;
  _login = std::move(login);
  // Only the screen is required: login may be empty, since continueRoad() tests it before the
  // call.
  return screen != nullptr;
}

std::function<void()> AccountDialogsHelper::weakly(void (AccountDialogsHelper::*fn)()) {
  // The closure takes a weak reference because a dialog or message box may keep it longer than the
  // helper lives; a strong one would keep the helper alive just as long.
  engine::WeakRef<AccountDialogsHelper> self(this);
  return [self, fn] {
    if (AccountDialogsHelper* h = self.get()) (h->*fn)();
  };
}

void AccountDialogsHelper::switchAccountClicked() {
  ChannelHelper* channel = ChannelHelper::getInstance();
  channel->switchAccount();
  const char* flag = channel->channelFlag();
  engine::Node* screen = _screen.get();
  // The null test has to come before the comparison, because building a std::string from a null
  // pointer is undefined. A channel with another flag has had its switchAccount() call by now and
  // gets no dialog.
  if (!screen || !flag || std::string(flag) != kOwnAccountChannel) return;
  AccountMainLayer* account = AccountMainLayer::make();
  if (!account) return;
  engine::WeakRef<AccountDialogsHelper> self(this);
  account->setLoginDelegate([self](const std::string& email, const std::string& password) {
    if (AccountDialogsHelper* h = self.get()) h->logIn(email, password);
  });
  account->setRegistDelegate([self](const std::string& email, const std::string& password) {
    if (AccountDialogsHelper* h = self.get()) h->registerAccount(email, password);
  });
  account->setChangePasswordDelegate(weakly(&AccountDialogsHelper::openChangePassword));
  account->setRecovePasswordDelegate(weakly(&AccountDialogsHelper::openRecoverPassword));
  // The remembered account is a secret: it is read, never logged.
  Json::Value info;
  const std::string text = channel->getInfo();
  std::vector<char> bytes(text.begin(), text.end());
  // readJsonData takes a byte vector, hence the copy. Text that is not a JSON object leaves the
  // fields as the dialog was made; an object sets both, so its address replaces a session address
  // filled in when the layout was loaded.
  if (readJsonData(&bytes, info) && info.isObject())
    account->setDefaultAccount(textOf(info, "email"), textOf(info, "password"));
  screen->addChild(account, 0, kAccountTag);
  account->show();
}

std::function<void()> AccountDialogsHelper::logInWith(AccountInputLayer* dialog, int emailTag, int passwordTag) {
  engine::WeakRef<AccountDialogsHelper> self(this);
  // The dialog is held weakly as well: it owns the tip, the tip owns this closure, and a strong
  // reference back to the dialog would close a cycle that never frees.
  engine::WeakRef<AccountInputLayer> owner(dialog);
  return [self, owner, emailTag, passwordTag] {
    AccountDialogsHelper* h = self.get();
    AccountInputLayer* d = owner.get();
    if (h && d) h->logIn(d->field(emailTag), d->field(passwordTag));
  };
}

void AccountDialogsHelper::logIn(const std::string& email, const std::string& password) {
  // Log-in, registration and recovery ask only that getData() is not null; bind() and the password
  // change ask for hasLogin() instead.
  bool canSend = PlatformSdk::getData() != nullptr;
  if (canSend) PlatformSdk::userLogin("", email, "", password);
  sent(canSend, _screen.get());
}

void AccountDialogsHelper::registerAccount(const std::string& email, const std::string& password) {
  bool canSend = PlatformSdk::getData() != nullptr;
  if (canSend) PlatformSdk::userRegister("", email, "", password);
  sent(canSend, _screen.get());
}

void AccountDialogsHelper::bind(const std::string& email, const std::string& password) {
  bool canSend = PlatformSdk::hasLogin();
  if (canSend) PlatformSdk::userBind("", email, "", password);
  sent(canSend, _screen.get());
}

void AccountDialogsHelper::openChangePassword() {
  engine::Node* screen = _screen.get();
  ChangePasswordLayer* change = ChangePasswordLayer::make();
  if (!screen || !change) return;
  engine::WeakRef<AccountDialogsHelper> self(this);
  change->setChangePasswordDelegate([self](const std::string& oldPassword, const std::string& newPassword) {
    AccountDialogsHelper* h = self.get();
    if (!h) return;
    bool canSend = PlatformSdk::hasLogin();
    if (canSend) PlatformSdk::shared()->_userPasswd(oldPassword, newPassword);
    // The null parent puts this spinner on the running scene, where log-in, registration and
    // binding use the screen.
    h->sent(canSend, nullptr);
  });
  screen->addChild(change, 0, kChangePasswordTag);
  change->show();
}

void AccountDialogsHelper::openRecoverPassword() {
  engine::Node* screen = _screen.get();
  RecoverPasswordLayer* recover = RecoverPasswordLayer::make();
  if (!screen || !recover) return;
  engine::WeakRef<AccountDialogsHelper> self(this);
  recover->setRecoveDelegate([self](const std::string& email) {
    AccountDialogsHelper* h = self.get();
    if (!h) return;
    bool canSend = PlatformSdk::getData() != nullptr;
    if (canSend) PlatformSdk::shared()->_userForgetPwd(email, "");
    h->sent(canSend, nullptr);
  });
  // The account dialog stays open beneath this one, so the address typed there is carried over and
  // need not be typed again.
  if (auto* account = dialog<AccountMainLayer>(kAccountTag)) recover->setEMail(account->getEmail());
  screen->addChild(recover, 0, kRecoverTag);
  recover->show();
}

void AccountDialogsHelper::sent(bool canSend, engine::Node* spinnerParent) {
  if (!canSend) {
    manager()->showMessageBox(PlatformSdk::kNetworkFailureText);
    return;
  }
  manager()->showActivityIndicator(spinnerParent);
}

bool AccountDialogsHelper::failed(int code, const std::string& message) {
  // The spinner goes before the code is looked at, so success (code 0) and failure both clear it.
  // Each reply handler therefore calls failed() ahead of its own early returns.
  manager()->hideActivityIndicator();
  if (code == 0) return false;
  manager()->showMessageBox(errorCodeText(code, message));
  return true;
}

std::string AccountDialogsHelper::sessionEMail(tolvask::PlatformData* data) {
  // A reply without data falls back on what the platform holds. If that is null too, the address
  // is empty, which onUserLogin() takes as a reason to offer binding.
  if (!data) data = PlatformSdk::getData();
  return data ? data->email : std::string();
}

AccountTipsLayer* AccountDialogsHelper::addTip(engine::Node* dialog, int kind, const std::string& email) {
  AccountTipsLayer* tip = AccountTipsLayer::make(kind);
  if (!tip) return nullptr;
  tip->setEMail(email);
  // As a child of the dialog the tip goes when the dialog is removed. Callers set its delegates
  // after this returns, which is still before the main thread can deliver a tap.
  dialog->addChild(tip, 0, kTipTag);
  tip->show();
  return tip;
}

void AccountDialogsHelper::onUserLogin(int code, std::string message, tolvask::PlatformData* data) {
  if (failed(code, message)) return;
  // The log-in may have been sent from the account dialog, from its registration tip or from the
  // binding dialog's tip, so both dialogs are looked up and an absent one is skipped.
  if (engine::Node* account = dialog<AccountMainLayer>(kAccountTag)) removeNode(account);
  if (engine::Node* binding = dialog<BindMailLayer>(kBindTag)) removeNode(binding);
  if (!sessionEMail(data).empty()) {
    continueRoad();
    return;
  }
  offerBinding();
}

void AccountDialogsHelper::offerBinding() {
  // The first callback opens the binding dialog, the second goes on without an address; either way
  // the road continues only through continueRoad().
  manager()->showMessageBox(localizedString("msg_11"),
                            CallbackHelper::create(weakly(&AccountDialogsHelper::openBinding)),
                            CallbackHelper::create(weakly(&AccountDialogsHelper::continueRoad)));
}

void AccountDialogsHelper::openBinding() {
  engine::Node* screen = _screen.get();
  BindMailLayer* binding = BindMailLayer::make();
  if (!screen || !binding) return;
  engine::WeakRef<AccountDialogsHelper> self(this);
  binding->setBindDelegate([self](const std::string& email, const std::string& password) {
    if (AccountDialogsHelper* h = self.get()) h->bind(email, password);
  });
  screen->addChild(binding, 0, kBindTag);
  binding->show();
}

void AccountDialogsHelper::continueRoad() {
  // Calling an empty std::function throws, hence the test.
  if (_login) _login();
}

void AccountDialogsHelper::onUserRegister(int code, std::string message, tolvask::PlatformData* data) {
  if (failed(code, message)) return;
  auto* account = dialog<AccountMainLayer>(kAccountTag);
  if (!account) return;
  AccountTipsLayer* tip = addTip(account, AccountTipsLayer::kRegistered, sessionEMail(data));
  if (!tip) return;
  // Registering does not log in by itself: confirm does, with the address and password still in
  // the dialog's fields, so the dialog has to stay open under the tip. No back delegate is set, so
  // back removes just the tip.
  tip->setConfirmDelegate(logInWith(account, AccountMainLayer::kEMailTag, AccountMainLayer::kPasswordTag));
}

void AccountDialogsHelper::onUserPasswd(int code, std::string message, tolvask::PlatformData* data) {
  if (failed(code, message)) return;
  engine::Node* change = dialog<ChangePasswordLayer>(kChangePasswordTag);
  if (!change) return;
  AccountTipsLayer* tip = addTip(change, AccountTipsLayer::kPasswordChanged, sessionEMail(data));
  if (!tip) return;
  engine::WeakRef<engine::Node> owner(change);
  // Confirm closes the whole dialog, and the tip with it; back, left without a delegate, removes
  // the tip and returns to the dialog.
  tip->setConfirmDelegate([owner] { removeNode(owner); });
}

void AccountDialogsHelper::onUserForgetPwd(int code, std::string message, tolvask::PlatformData*) {
  if (failed(code, message)) return;
  auto* recover = dialog<RecoverPasswordLayer>(kRecoverTag);
  if (!recover) return;
  // The address comes from the dialog's field and the reply's data is ignored, since recovery is
  // also for a player who has no session.
  AccountTipsLayer* tip = addTip(recover, AccountTipsLayer::kRecoverySent, recover->getEMail());
  if (!tip) return;
  engine::WeakRef<engine::Node> owner(recover);
  tip->setBackDelegate([owner] { removeNode(owner); });
}

void AccountDialogsHelper::onUserBind(int code, std::string message, tolvask::PlatformData* data) {
  if (failed(code, message)) return;
  auto* binding = dialog<BindMailLayer>(kBindTag);
  if (!binding) return;
  AccountTipsLayer* tip = addTip(binding, AccountTipsLayer::kBound, sessionEMail(data));
  if (!tip) return;
  // Confirm logs in with the address just bound, and onUserLogin() then removes this dialog; back
  // removes it without logging in.
  tip->setConfirmDelegate(logInWith(binding, BindMailLayer::kEMailTag, BindMailLayer::kPasswordTag));
  engine::WeakRef<engine::Node> owner(binding);
  tip->setBackDelegate([owner] { removeNode(owner); });
}
