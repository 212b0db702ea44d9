#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PayPrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/CellList.h"
#include "shop/PayDelegate.h"
#include "shop/VipPaneDelegate.h"

namespace engine {
class HttpService;
class HttpResult;
}  // namespace engine

// The recharge screen (scene 23): the gem offers, the player's gems and VIP progress, and a second view of the
// VIP privileges. A touched offer is handed to the channel's payment (on "QQ" after the server made the order);
// once the Java side reports the payment done, the screen polls the server every 2 s until the bought gems or
// the monthly card show in the player state, or offers to keep waiting after 14 s. The client decides nothing:
// gems, VIP and the card come only from the server.
class PayScene : public engine::InputLayer,
                 public engine::ActionBinder,
                 public engine::MemberBinder,
                 public engine::LayoutLoaded,
                 public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/PayMenu.ccbi";
  static constexpr int kMonthlyCardType = 200;
  static constexpr int kPollTimeoutSeconds = 14;
  static constexpr float kPollSeconds = 2.0f;
  static constexpr const char* kZoneLost = "数据异常需要重新登陆";
  static constexpr const char* kOrderServlet = "PlatCreateOrderServlet";
  static constexpr const char* kRefreshTag = "EnterGameServlet";

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static PayScene* create();
  PayScene();
  ~PayScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void buyClicked(PayPrototype row);
  void updateUI();
  void closeClicked(engine::Node* sender);
  // Opens the channel's own payment page with the first recharge row.
  void openHalvernPayUI(engine::Node* sender);
  // Between the offers and the VIP privileges.
  void toggleButton(engine::Node* sender);
  // The offer rows, in seat order; with the filter, a bought one-time offer is left out.
  void initPayItems(bool filter);
  // With the filter, drops the first listed one-time offer that has been bought meanwhile (at most one).
  void updatePayItems(bool filter);

  // The channel's order of an offer, and the page order (without price, gems and text).
  static Json::Value channelOrder(const PayPrototype& row);
  static Json::Value pageOrder(const PayPrototype& row);

  void onPaySucceeded();
  void onPayFailed(const std::string& text);
  // One poll's reply.
  void recv(engine::HttpService* client, const engine::HttpResult& response);
  // The "QQ" order's reply.
  void onOrderCompleted(engine::HttpService* client, const engine::HttpResult& response);
  // The payment did not show in time: the player may keep waiting.
  void timeout();

  const std::vector<PayPrototype>& offers() const { return _offers; }
  engine::CellGrid* grid() const { return _grid.get(); }
  engine::CellList* vipTable() const { return _vipTable.get(); }
  bool isPolling() const { return _polling; }
  std::int64_t pollStamp() const { return _pollStamp; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void sendOrder(const PayPrototype& row);
  void startPolling();
  void poll();
  void stopPolling();
  void refreshPlayer();
  void onRefreshed(const engine::HttpResult& response);
  // From the offset the table had once first filled, past the rows of the levels below the player's.
  void scrollVipTableToLevel();
  engine::Node* spinnerHost();

  bool _filter = true;
  std::vector<PayPrototype> _offers;
  int _savedCoin = 0;
  int _savedMonthVipTime = 0;
  std::int64_t _pollStamp = 0;  // device seconds
  bool _polling = false;
  PayDelegate _payDelegate;
  VipPaneDelegate _vipDelegate;
  engine::Retained<engine::CellGrid> _grid;
  engine::Retained<engine::CellList> _vipTable;
  engine::Point _vipStartOffset;  // the VIP table's offset once first filled
  // Not retained: parts of the layout tree.
  engine::Node* _ads = nullptr;
  engine::Node* _tableViewHolder = nullptr;
  engine::Node* _curGem = nullptr;
  engine::Node* _gemNum = nullptr;
  engine::Node* _vipLevelNow = nullptr;
  engine::Node* _vipLevelNext = nullptr;
  engine::Node* _maxVipHint = nullptr;
  engine::Node* _vipTableviewNode = nullptr;
  engine::Node* _chaKanTeQuan = nullptr;
  engine::Node* _qianWangChongZhi = nullptr;
  LayoutMembers _members;
};

class PaySceneBuilderLoader : public NodeLoader<PaySceneBuilderLoader, PayScene, engine::LayerBuilder> {};
