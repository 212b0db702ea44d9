#pragma once

#include <functional>
#include <string>

#include "account/AccountInputLayer.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"

// Binds an e-mail address (and a password typed twice) to a platform account that has none.
class BindMailLayer : public AccountInputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Login_Account_Bind.ccbi";
  static constexpr int kEMailTag = 1;
  static constexpr int kPasswordTag = 2;
  static constexpr int kConfirmTag = 3;

  using BindDelegate = std::function<void(const std::string& email, const std::string& password)>;

  // Null when the layout does not give one.
  static BindMailLayer* make();
  static BindMailLayer* create();
  BindMailLayer();

  const std::string& getEMail() const { return field(kEMailTag); }
  const std::string& getPassword() const { return field(kPasswordTag); }
  void setBindDelegate(BindDelegate fn) { _bind = std::move(fn); }

  // Checks like a registration, then hands e-mail and password to the delegate.
  void onClickBind(engine::Node* sender);
  void onClickScreenshot(engine::Node*) {}
  void onClickBack(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;

 private:
  BindDelegate _bind;
};

class BindMailLayerLoader : public NodeLoader<BindMailLayerLoader, BindMailLayer, engine::LayerBuilder> {};
