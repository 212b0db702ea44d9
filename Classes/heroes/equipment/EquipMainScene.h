#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/forwards.h>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Equip.h"
#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/ImageTapItem.h"

namespace engine {
class HttpResult;
class HttpService;
}  // namespace engine

class EquipCombineCell;
class EquipCombineLayer;
class EquipImproveResult;
class EquipModel;

// The equipment screen (scene 6): one grid over the player's pieces (improve view) or recipes (combine view).
// It posts its own improve and combine requests, one at a time, and shows their results; a piece just combined
// may be improved from its detail through a model. The view chosen survives the screen.
class EquipMainScene : public engine::InputLayer,
                       public engine::ActionBinder,
                       public engine::MemberBinder,
                       public engine::LayoutLoaded,
                       public HasLayoutMembers,
                       public engine::CellSource,
                       public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/EquipMenuUI.ccbi";
  static constexpr const char* kCombineAnimation = "CCBPublish/CCB/AnimationEquipHecheng.ccbi";
  static constexpr const char* kImproveView = "improve";
  static constexpr const char* kCombineView = "combine";
  static constexpr int kColumns = 3;
  static constexpr int kCellTag = 1;

  // The view the screen opens in: "improve" at start, else what the screen or another screen last set.
  static std::string _viewName;

  // A new scene holding the screen read from its layout.
  static engine::Scene* scene();
  static EquipMainScene* create();
  EquipMainScene();
  ~EquipMainScene() override;

  void setView(const std::string& name);
  void reloadTable(bool keepOffset);
  void actionImprove(int equipId, bool continuous);
  void improveAgain(bool continuous);
  void actionCombine(EquipCombineLayer* panel);
  // Closes the open result dialog, shows the text and ends the request in flight.
  void error(const std::string& text);
  void iconInImproveClicked(int equipId);
  void iconInCombineClicked(EquipCombineCell* cell);
  void updateEquipList();
  void sortEquipList();
  void updateHints();
  void updateGold();
  // Posts the body to the servlet with the session; the reply comes to onHttpRequestCompleted.
  void makeRequest(const std::string& servlet, const std::string& tag, const std::string& body);
  void onHttpRequestCompleted(engine::HttpService* client, const engine::HttpResult& response);
  void equipContImproved();
  void equipImproved();
  void equipImproveError(const std::string& text);
  void roleUpdated();
  void equipSold();
  void equipPutOnTookOff();

  void closeClicked(engine::Node* sender);
  void combineClicked(engine::Node* sender);
  void equipClicked(engine::Node* sender);
  void sortClicked(engine::Node* sender);

  // The combine request's body: the compact text of {"compositeId", "equips"} and a line feed.
  static std::string combineBody(int recipeId, const std::vector<int>& pieces);
  // Whether a piece comes before another in the sorted grid.
  static bool sortsBefore(const Equip& a, const Equip& b);

  const std::vector<Equip>& equipList() const { return _equipList; }
  const Equip& currentPiece() const { return _currentPiece; }
  bool isBusy() const { return _busy; }
  EquipImproveResult* resultDialog() const;
  engine::CellGrid* grid() const { return _grid.get(); }
  const std::shared_ptr<EquipModel>& combineResultModel() const { return _combineModel; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  bool improveView() const { return _viewName == kImproveView; }
  void showTabs();
  // The piece of the screen list with that id, or null.
  const Equip* listed(int equipId) const;
  void closeResultDialog();
  void openResultDialog(EquipImproveResult* dialog);
  // The reply's tail: what each tag shows once the reply is merged.
  void showImproved(int equipId, bool continuous);
  void showImprovedInside();
  void showCombined(const Json::Value& reply);
  // Ends a request whose reply named nothing the screen can show.
  void endWithReload();

  std::vector<Equip> _equipList;
  Equip _currentPiece;
  bool _busy = false;
  engine::WeakRef<EquipImproveResult> _resultDialog;  // not owned: a child of the screen
  std::shared_ptr<EquipModel> _combineModel;
  engine::Retained<engine::CellGrid> _grid;
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewHolder = nullptr;
  engine::ImageTapItem* _combineButton = nullptr;
  engine::ImageTapItem* _equipButton = nullptr;
  engine::Node* _gold = nullptr;
  engine::Node* _noEquipLabel = nullptr;
  engine::Node* _noFormulaLabel = nullptr;
  LayoutMembers _members;
};

class EquipMainSceneLoader : public NodeLoader<EquipMainSceneLoader, EquipMainScene, engine::LayerBuilder> {};
