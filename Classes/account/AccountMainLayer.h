#pragma once

#include <functional>
#include <string>

#include "account/AccountInputLayer.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/ui/PushButton.h"

// The own-account dialog: log in with e-mail and password, or (in registration mode) register with the
// password typed twice; it also opens the password change and recovery. It only checks the input and hands it
// to the delegates the login screen gives it.
class AccountMainLayer : public AccountInputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Login_Account_Login.ccbi";
  static constexpr int kEMailTag = 1;
  static constexpr int kPasswordTag = 2;
  static constexpr int kConfirmTag = 3;
  enum Mode { kLogin = 0, kRegister = 1 };

  using AccountDelegate = std::function<void(const std::string& email, const std::string& password)>;
  using ActionDelegate = std::function<void()>;

  // Null when the layout does not give one.
  static AccountMainLayer* make();
  static AccountMainLayer* create();
  bool init() override;
  AccountMainLayer();

  const std::string& getEmail() const { return field(kEMailTag); }
  const std::string& getPassword() const { return field(kPasswordTag); }
  // Sets both fields and what their boxes show.
  void setDefaultAccount(const std::string& email, const std::string& password);
  void setLoginDelegate(AccountDelegate fn) { _login = std::move(fn); }
  void setRegistDelegate(AccountDelegate fn) { _regist = std::move(fn); }
  void setChangePasswordDelegate(ActionDelegate fn) { _changePassword = std::move(fn); }
  void setRecovePasswordDelegate(ActionDelegate fn) { _recoverPassword = std::move(fn); }
  // Log-in mode shows the log-in button and its caption, registration mode the confirmation row.
  void updateUI();
  // Empties the three fields, their boxes and the hint.
  void clearAllInputField();
  Mode mode() const { return _mode; }

  void onClickLogin(engine::Node* sender);
  // In log-in mode it switches to registration; in registration mode it registers.
  void onClickRegist(engine::Node* sender);
  // In registration mode back to log-in; in log-in mode the dialog leaves.
  void onClickBack(engine::Node* sender);
  void onClickChangePassword(engine::Node* sender, int events);
  void onClickForgetPassword(engine::Node* sender, int events);

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;

  engine::PushButton* changePasswordButton() const { return _changePWDButton; }

 private:
  // The other mode starts with empty inputs.
  void switchMode(Mode mode);

  Mode _mode = kLogin;
  AccountDelegate _login;
  AccountDelegate _regist;
  ActionDelegate _changePassword;
  ActionDelegate _recoverPassword;
  // Not retained: parts of the layout tree.
  engine::Node* _loginButton = nullptr;
  engine::Node* _loginButtonTitle = nullptr;
  engine::Node* _confirmPasswordNode = nullptr;
  engine::PushButton* _changePWDButton = nullptr;
  engine::PushButton* _forgetPWDButton = nullptr;
};

class AccountMainLayerLoader : public NodeLoader<AccountMainLayerLoader, AccountMainLayer, engine::LayerBuilder> {};
