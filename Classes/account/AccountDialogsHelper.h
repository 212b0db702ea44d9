#pragma once

#include <functional>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"
#include "libs/tolvask/common/platform/PlatformSdkDelegate.h"

class AccountInputLayer;
class AccountTipsLayer;

// The login screen's side of the own-account dialogs: its switch-account button opens them (for the channel
// that keeps its own accounts), their delegates send the platform requests with the busy spinner, and the
// platform's account replies come here: a failure shows its text in a message box, a success a result tip, a
// log-in the road's next step (or first the offer to bind an e-mail address). The dialogs are children of the
// screen, found by tag. Main thread only.
class AccountDialogsHelper : public engine::RefCounted, public tolvask::PlatformSdkDelegate {
 public:
  static constexpr int kAccountTag = 4;
  static constexpr int kBindTag = 5;
  static constexpr int kChangePasswordTag = 6;
  static constexpr int kRecoverTag = 7;
  static constexpr int kTipTag = 8;
  // The channel whose accounts live on the platform account server.
  static constexpr const char* kOwnAccountChannel = "apple";

  // screen: not retained (it holds this helper); login: continues the login road.
  static AccountDialogsHelper* create(engine::Node* screen, std::function<void()> login);
  bool init(engine::Node* screen, std::function<void()> login);

  // The screen's switch-account action.
  void switchAccountClicked();

  void onUserLogin(int code, std::string message, tolvask::PlatformData* data) override;
  void onUserRegister(int code, std::string message, tolvask::PlatformData* data) override;
  void onUserPasswd(int code, std::string message, tolvask::PlatformData* data) override;
  void onUserForgetPwd(int code, std::string message, tolvask::PlatformData* data) override;
  void onUserBind(int code, std::string message, tolvask::PlatformData* data) override;

 private:
  // Delegates of the dialogs: each does nothing once this helper is gone.
  std::function<void()> weakly(void (AccountDialogsHelper::*fn)());
  // Logs in with what the dialog holds when the delegate runs.
  std::function<void()> logInWith(AccountInputLayer* dialog, int emailTag, int passwordTag);
  void logIn(const std::string& email, const std::string& password);
  void registerAccount(const std::string& email, const std::string& password);
  void bind(const std::string& email, const std::string& password);
  void openChangePassword();
  void openRecoverPassword();
  void offerBinding();
  void openBinding();
  void continueRoad();

  // Shows the spinner on the node (the running scene when null) once a request is on its way; a request the
  // client cannot send at all shows the network failure instead, as no reply would hide the spinner.
  void sent(bool canSend, engine::Node* spinnerParent);
  // Hides the spinner; true (with the message box shown) for a failure.
  bool failed(int code, const std::string& message);
  // The session's e-mail address; empty without a session.
  static std::string sessionEMail(tolvask::PlatformData* data);
  // The screen's child of the tag that is a dialog of the kind; the screen's own layout may use the tag too.
  template <class D>
  D* dialog(int tag) const {
    engine::Node* screen = _screen.get();
    if (!screen) return nullptr;
    for (engine::Node* child : screen->children())
      if (child->tag() == tag)
        if (auto* d = dynamic_cast<D*>(child)) return d;
    return nullptr;
  }
  // A result tip of the kind over the dialog, shown.
  AccountTipsLayer* addTip(engine::Node* dialog, int kind, const std::string& email);

  engine::WeakRef<engine::Node> _screen;
  std::function<void()> _login;
};
