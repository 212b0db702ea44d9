#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "heroes/handbook/EquipHandbookDataSource.h"
#include "heroes/handbook/HeroHandbookDataSource.h"

class JsonResponse;
class WebSocketDelegate;

// The handbook: two books over one frame, the heroes met (best rarity per type, and the share of the whole
// book reached) and the pieces ever owned, each in four lists. The hero book is asked for on every visit, the
// equipment book the first time it is shown; every input waits for the hero book.
class HandbookScene : public engine::InputLayer,
                      public engine::ActionBinder,
                      public engine::MemberBinder,
                      public engine::LayoutLoaded,
                      public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroesHandbookMenu.ccbi";
  static constexpr int kColumns = 4;
  static constexpr float kRequestDelay = 0.1f;

  static HandbookScene* create();
  HandbookScene();
  // A new scene holding the loaded screen.
  static engine::Scene* scene();

  void requestHandbook();
  void requestEquipbook();
  int getActiveId() const { return _activeFilter; }
  void setRadioButton(int filter);
  void setToggleButton();
  void homeClicked(engine::Node* sender);
  void onClickToggle(engine::Node* sender);
  // Filter i of both books; both grids are reloaded.
  void showFilter(int filter);

  bool isShowingHeroes() const { return _showingHeroes; }
  // The share of the hero book reached, 0 to 1.
  double progressRatio() const;
  engine::CellGrid* heroGrid() const { return _heroGrid.get(); }
  engine::CellGrid* equipGrid() const { return _equipGrid.get(); }
  HeroHandbookDataSource& heroSource() { return _heroSource; }
  EquipHandbookDataSource& equipSource() { return _equipSource; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onEnterTransitionFinished() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onHandbookReply(WebSocketDelegate* delegate, JsonResponse* response);
  void onEquipbookReply(WebSocketDelegate* delegate, JsonResponse* response);
  // Checks a reply; on failure the message box's confirm leaves only close usable.
  bool replyPasses(JsonResponse* response);
  void send(const char* type, void (HandbookScene::*reply)(WebSocketDelegate*, JsonResponse*));
  void setInputsEnabled(bool enabled);
  void updateProgress();
  engine::Retained<engine::CellGrid> makeGrid(engine::Node* holder, engine::CellSource* source,
                                              engine::CellListener* listener);

  HeroHandbookDataSource _heroSource;
  EquipHandbookDataSource _equipSource;
  engine::Retained<engine::CellGrid> _heroGrid;
  engine::Retained<engine::CellGrid> _equipGrid;
  bool _showingHeroes = true;
  int _activeFilter = 0;
  bool _handbookRequested = false;
  bool _equipbookRequested = false;
  // Not retained: parts of the layout tree.
  engine::Node* _heroTableviewNode = nullptr;
  engine::Node* _equipTableviewNode = nullptr;
  engine::TapItem* _toggleButton = nullptr;
  engine::Node* _toggleButtonHeroLabel = nullptr;
  engine::Node* _toggleButtonEquipLabel = nullptr;
  engine::TapItem* _radioButtonHeroItem[4] = {};
  engine::Node* _heroTitleLabelNode = nullptr;
  engine::Node* _equipTitleLabelNode = nullptr;
  engine::Node* _progress = nullptr;
  engine::Sprite* _heroProgress = nullptr;
  engine::Node* _heroProgressLabel = nullptr;
  engine::TapItem* _closeButton = nullptr;
  LayoutMembers _members;
};

class HandbookSceneLoader : public NodeLoader<HandbookSceneLoader, HandbookScene, engine::LayerBuilder> {};
