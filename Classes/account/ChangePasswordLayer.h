#pragma once

#include <functional>
#include <string>

#include "account/AccountInputLayer.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"

// Changes the password of the platform session's account: the old one and the new one typed twice.
class ChangePasswordLayer : public AccountInputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Login_Account_ChangePassword.ccbi";
  static constexpr int kOldTag = 1;
  static constexpr int kNewTag = 2;
  static constexpr int kConfirmTag = 3;

  using ChangeDelegate = std::function<void(const std::string& oldPassword, const std::string& newPassword)>;

  // Null when the layout does not give one.
  static ChangePasswordLayer* make();
  static ChangePasswordLayer* create();
  ChangePasswordLayer();

  void setChangePasswordDelegate(ChangeDelegate fn) { _change = std::move(fn); }

  void onClickChange(engine::Node* sender);
  // Completes and leaves.
  void onClickBack(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;

 private:
  ChangeDelegate _change;
};

class ChangePasswordLayerLoader
    : public NodeLoader<ChangePasswordLayerLoader, ChangePasswordLayer, engine::LayerBuilder> {};
