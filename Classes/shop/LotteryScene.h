#pragma once

#include <json/value.h>

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/CellSource.h"

namespace engine {
class HttpService;
class HttpResult;
}  // namespace engine

// The gacha screen (scene 7): up to four draw pools in a two-column grid; a touched pool opens its confirm
// layer, whose buttons draw once or ten times through the gacha servlet. The server decides prices, counters
// and cards; the screen shows them, merges the player and plays the draw.
class LotteryScene : public engine::InputLayer,
                     public engine::ActionBinder,
                     public engine::MemberBinder,
                     public engine::LayoutLoaded,
                     public HasLayoutMembers,
                     public engine::CellSource,
                     public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/LotteryLayer.ccbi";
  static constexpr const char* kAnimation = "CCBPublish/CCB/AnimationGacha.ccbi";
  static constexpr const char* kServlet = "GachaServlet";
  static constexpr const char* kFetchTag = "FetchLotteryConfig";
  static constexpr const char* kGachaTag = "Gacha";
  static constexpr const char* kMultiGachaTag = "MultiGacha";
  static constexpr int kConfirmTag = 1;
  static constexpr int kCellTag = 1;
  static constexpr int kMostCells = 4;
  static constexpr int kNoGems = 101;

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static LotteryScene* create();
  LotteryScene();
  bool init() override;

  void fetchLotteryConfig();
  void requestGacha(int id);
  void requestMultiGacha(int id);
  void onHttpRequestCompleted(engine::HttpService* client, const engine::HttpResult& response);
  void reload();
  // The draw animation, then the result dialog of the cards the player holds.
  void gotCards(const Json::Value& cards);

  void closeClicked(engine::Node* sender);
  void onClickRecharge(engine::Node* sender);

  const Json::Value& config() const { return _config; }
  int lastRequested() const { return _lastRequested; }
  engine::CellGrid* grid() const { return _grid.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void tableCellTouched(int index);

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void post(const char* tag, int type, int id, bool gzip);
  // The member of the configuration named by the id; null when absent.
  Json::Value gacha(int id) const;
  void onDrawn(const Json::Value& reply, const char* reason);
  void showResult(const Json::Value& cards);

  Json::Value _config;  // "storeGacha"; null until the first reply
  int _lastRequested = 0;
  engine::Retained<engine::CellGrid> _grid;
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewLayer = nullptr;
  engine::Node* _goldCountLabel = nullptr;
  engine::Node* _gachaToken1 = nullptr;
  engine::Node* _gachaToken2 = nullptr;
  LayoutMembers _members;
};

class LotterySceneLoader : public NodeLoader<LotterySceneLoader, LotteryScene, engine::LayerBuilder> {};
