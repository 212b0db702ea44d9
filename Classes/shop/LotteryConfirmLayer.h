#pragma once

#include <json/value.h>

#include <string>

#include "base/CallbackHelper.h"
#include "runtime/ConfirmDialog.h"
#include "shop/GachaCountdown.h"

// The confirm layer of one gacha: the price of one draw and of ten, in gems and tokens, and the free draws or
// the time left until the next; its two draw buttons run the screen's callbacks and the layer stays open.
class LotteryConfirmLayer : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/LotteryLayer_Confirm.ccbi";
  static constexpr int kGachaIds = 4;

  // Null when the layout cannot be read.
  static LotteryConfirmLayer* make();
  static LotteryConfirmLayer* create();
  LotteryConfirmLayer();

  void setLotteryInfo(int id, const Json::Value& gacha);
  void reload();
  // Retained.
  void setGachaOnceCallBack(CallbackHelper* callback) { _once = callback; }
  void setGachaTenTimesCallBack(CallbackHelper* callback) { _ten = callback; }
  void setDescription(const std::string& text);
  // The gems ten draws cost: "gachadiscount" percent of ten single prices, truncated.
  static int tenDrawPrice(int discount, int price);

  void onEnter() override;
  void onExit() override;
  void update();

  void backClicked(engine::Node* sender);
  void gachaOnceClicked(engine::Node* sender);
  void gachaTenTimesClicked(engine::Node* sender);

  int gachaId() const { return _id; }
  GachaCountdown& countdown() { return _countdown; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _own; }

 private:
  GachaCountdown::Labels labels() const;
  void runOnce(const engine::Retained<CallbackHelper>& callback);

  int _id = 0;
  Json::Value _gacha;
  engine::Retained<CallbackHelper> _once;
  engine::Retained<CallbackHelper> _ten;
  GachaCountdown _countdown;
  // Not retained: parts of the layout tree.
  engine::Node* _descriptionLabel = nullptr;
  engine::Node* _gachaOnceCoin = nullptr;
  engine::Node* _gachaOnceItem = nullptr;
  engine::Node* _gachaTenItem = nullptr;
  engine::Node* _gachaTenTimesCoin = nullptr;
  engine::Node* countTitleLabel = nullptr;
  engine::Node* countLabel = nullptr;
  engine::Node* leftTimeTitleLabel = nullptr;
  engine::Node* leftTimeLabel = nullptr;
  engine::Node* _onceIcons[kGachaIds] = {};
  engine::Node* _tenIcons[kGachaIds] = {};
  engine::Node* _tips[kGachaIds] = {};
  engine::Node* _rarities[kGachaIds] = {};
  LayoutMembers _own;
};

class LotteryConfirmLayerLoader
    : public NodeLoader<LotteryConfirmLayerLoader, LotteryConfirmLayer, engine::LayerBuilder> {};
