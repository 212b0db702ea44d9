#pragma once

#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"

// The result tip of an account dialog, shown over it: the address concerned, a confirm and a back action.
class AccountTipsLayer : public DialogLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public HasLayoutMembers {
 public:
  enum Kind { kBound = 1, kPasswordChanged = 2, kRegistered = 3, kRecoverySent = 4 };
  // Tags of the two texts of the shared layout of kinds 1 and 3, under the node path 1, 1, 1.
  static constexpr int kBoundText = 1;
  static constexpr int kRegisteredText = 2;

  using Delegate = std::function<void()>;

  // The tip of a kind; null for another kind or when the layout does not give one.
  static AccountTipsLayer* make(int kind);
  static const char* layoutOf(int kind);
  static AccountTipsLayer* create();
  AccountTipsLayer();

  void setEMail(const std::string& email);
  void setConfirmDelegate(Delegate fn) { _confirm = std::move(fn); }
  void setBackDelegate(Delegate fn) { _back = std::move(fn); }

  void onClickConfirm(engine::Node* sender);
  // The back delegate, or without one the tip leaves.
  void onClickBack(engine::Node* sender);

  engine::TextLabel* emailLabel() const { return _emailLabel; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Hides the text of the shared layout that is not this kind's.
  void showKind(int kind);

  Delegate _confirm;
  Delegate _back;
  engine::TextLabel* _emailLabel = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class AccountTipsLayerLoader : public NodeLoader<AccountTipsLayerLoader, AccountTipsLayer, engine::LayerBuilder> {};
