#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/StorePrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "runtime/DialogLayer.h"

namespace engine {
class HttpService;
class HttpResult;
}  // namespace engine

// The store's purchase dialog: the player picks a count with the step buttons, sees the cost with the shop's
// rising price and the quota left, and buys. The server charges and hands out; the dialog completes (its
// completion refreshes the store) and removes itself when closed, refused or done.
class StoreBuy : public DialogLayer, public engine::MemberBinder, public engine::ActionBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Shop_Confirm.ccbi";
  static constexpr const char* kServlet = "BuyServlet";
  static constexpr const char* kEventReason = "商城购买";
  static constexpr int kGems = 2;
  static constexpr int kMostAtOnce = 999;

  static StoreBuy* create();
  StoreBuy();
  // Null when the layout cannot be read; starts at one unit (none when nothing may be bought).
  static StoreBuy* make(const StorePrototype& row);

  int calcCost() const;
  int quotaLeft() const;
  int maxBuyNum() const;
  int count() const { return _n; }
  void updateUI();
  bool isRequesting() const { return _requesting; }

  void plusClicked(engine::Node* sender);
  void plus2Clicked(engine::Node* sender);
  void minusClicked(engine::Node* sender);
  void minus2Clicked(engine::Node* sender);
  void okClicked(engine::Node* sender);
  void backClicked(engine::Node* sender);
  void recv(engine::HttpService* client, const engine::HttpResult& response);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void setCount(int n);
  void finish();

  StorePrototype _row;
  int _n = 0;
  int _costSent = 0;  // the cost of the purchase under way, as the player saw it
  bool _requesting = false;
  // Not retained: parts of the layout tree.
  engine::TapItem* _backButton = nullptr;
  engine::TapItem* _okButton = nullptr;
  engine::TapItem* _plus = nullptr;
  engine::TapItem* _plus2 = nullptr;
  engine::TapItem* _minus = nullptr;
  engine::TapItem* _minus2 = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::Node* _cost = nullptr;
  engine::Node* _num = nullptr;
  engine::Node* _buyQuotaLeftNode = nullptr;
  engine::Node* _consumeUnit = nullptr;
  LayoutMembers _members;
};

class StoreBuyBuilderLoader : public NodeLoader<StoreBuyBuilderLoader, StoreBuy, engine::LayerBuilder> {};
