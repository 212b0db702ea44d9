#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PayPrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"

class PayScene;

// One recharge offer: its picture, gems and bonus gems, price, and the marks of a recommended, a one-time or a
// monthly-card offer. It handles no touch itself: the recharge grid buys through it, the monthly-card and
// first-purchase screens only show it.
class PayItem : public engine::InputLayer,
                public engine::MemberBinder,
                public engine::ActionBinder,
                public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/PayMenuList.ccbi";

  static PayItem* create();
  PayItem();
  // Null when the layout cannot be read.
  static PayItem* make();
  // Reports to the scene (not retained: the scene holds the grid that holds the cell); it may be null.
  static PayItem* make(const PayPrototype& row, PayScene* scene);

  // Copies the row and redraws.
  void updateUI(const PayPrototype& row);
  void setDelegate(PayScene* scene) { _scene = scene; }
  // Nothing without the title label.
  void setMonthCardTitle(const char* title);
  // Starts the purchase of the row on the scene; nothing without one.
  void buy();

  const PayPrototype& row() const { return _row; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted*, const std::string&) override { return {}; }
  ButtonHandler bindButton(engine::RefCounted*, const std::string&) override { return {}; }
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showPicture(int id);

  PayPrototype _row;
  PayScene* _scene = nullptr;
  // Not retained: parts of the layout tree.
  engine::Node* _imgs = nullptr;
  engine::Node* _price = nullptr;
  engine::Node* _gemNum = nullptr;
  engine::Node* _freeGemNum = nullptr;
  engine::Node* _RMBIcon = nullptr;
  engine::Node* _91DouIcon = nullptr;
  engine::Node* _recommendLabel = nullptr;
  engine::Node* _boughtLabel = nullptr;
  engine::Node* _notBoughtLabel = nullptr;
  engine::Node* _diamondHeaderNode = nullptr;
  engine::Node* _monthCardNode = nullptr;
  engine::Node* _cardBoughtLabel = nullptr;
  engine::Node* _cardNotBoughtLabel = nullptr;
  engine::Node* _cardValidDaysNum = nullptr;
  engine::Node* _monthCardTitleLabel = nullptr;
  LayoutMembers _members;
};

class PayItemBuilderLoader : public NodeLoader<PayItemBuilderLoader, PayItem, engine::LayerBuilder> {};
