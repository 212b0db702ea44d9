#pragma once

#include <functional>
#include <string>

#include "account/AccountInputLayer.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"

// Asks the platform to mail a forgotten password to an address.
class RecoverPasswordLayer : public AccountInputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Login_Account_RecoverPassword.ccbi";
  static constexpr int kEMailTag = 1;

  using RecoverDelegate = std::function<void(const std::string& email)>;

  // Null when the layout does not give one.
  static RecoverPasswordLayer* make();
  static RecoverPasswordLayer* create();
  RecoverPasswordLayer();

  void setRecoveDelegate(RecoverDelegate fn) { _recover = std::move(fn); }
  // Sets the field and what its box shows.
  void setEMail(const std::string& email) { setInputText(kEMailTag, email); }
  const std::string& getEMail() const { return field(kEMailTag); }

  void onClickRecove(engine::Node* sender);
  // Completes and leaves.
  void onClickBack(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;

 private:
  RecoverDelegate _recover;
};

class RecoverPasswordLayerLoader
    : public NodeLoader<RecoverPasswordLayerLoader, RecoverPasswordLayer, engine::LayerBuilder> {};
