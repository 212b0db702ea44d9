#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"
#include "heroes/growth/ChooseAdvHeroDataSource.h"
#include "heroes/growth/ChooseMaterialDataSource.h"
#include "runtime/HeroRarity.h"

namespace engine {
class HttpResult;
class Timelines;
}  // namespace engine

// What the advance screen is choosing.
struct EOperationState {
  enum Enum { ChooseHero = 1, ChooseMaterials = 2 };
};

// Scene 15: the hero to advance, then two materials (heroes its advance row accepts, or the crystal item once or
// twice), one request to the server, the timeline "advanced" and a result dialog with the hero before and after.
class HeroAdvanceScene : public engine::InputLayer,
                         public engine::MemberBinder,
                         public engine::ActionBinder,
                         public engine::LayoutLoaded,
                         public engine::TimelineListener,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Advanced.ccbi";
  static constexpr const char* kHelpLayout = "CCBPublish/CCB/AdvancedDetailed.ccbi";
  static constexpr const char* kCrystalIcon = "CCBPublish/Textures/ItemIcon/crystal_01.png";
  static constexpr const char* kCrystalCard = "CCBPublish/Textures/Avatar/Avatar_card/crystal.png";
  static constexpr int kColumns = 4;
  static constexpr int kBehindTag = 1;

  static engine::Scene* scene();
  static HeroAdvanceScene* create();
  HeroAdvanceScene();

  // An eligible hero becomes the target; others change nothing.
  void setDefaultCard(int uid);
  void homeClicked(engine::Node* sender);
  void closeClicked(engine::Node* sender);
  void helpClicked(engine::Node* sender);
  void activeHeroClicked(engine::Node* sender);
  // The sender's tag names the slot (1 or 2).
  void swallowHeroClicked(engine::Node* sender);
  void levelUpClicked(engine::Node* sender);
  void requestSwallow();
  void onRequestSwallowCompleted(const engine::HttpResult& response);
  void ChangeState(EOperationState::Enum state);
  void clearMaterial();
  // The first slot not above 0 takes the value.
  void pushMaterial(int value);
  bool isAdvCrystal(int value) const;
  void updateUI();
  void playAdvEffect();

  // The request body: {"cards":[target, slot 1, slot 2],"item":0|1}, a crystal slot sent as 0.
  std::string requestJson() const;
  // The crystals one use costs for the target's rarity.
  int crystalConsumption() const;
  const Card* targetCard() const;
  int targetUid() const { return _targetUid; }
  void setTarget(int uid) { _targetUid = uid; }
  std::array<int, 2>& slots() { return _slots; }
  const std::array<int, 2>& slots() const { return _slots; }
  EOperationState::Enum state() const { return _state; }
  const Card& before() const { return _before; }
  const Card& after() const { return _after; }
  ChooseAdvHeroDataSource& heroSource() { return _heroSource; }
  ChooseMaterialDataSource& materialSource() { return _materialSource; }

  void onTimelineCompleted(const std::string& name) override;
  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void updateSlot(int k);

  ChooseAdvHeroDataSource _heroSource{this};
  ChooseMaterialDataSource _materialSource{this};
  int _targetUid = -1;
  std::array<int, 2> _slots{-1, -1};
  EOperationState::Enum _state = EOperationState::ChooseHero;
  Card _before;
  Card _after;
  engine::Timelines* _timelines = nullptr;  // the layout root's
  engine::Retained<engine::CellGrid> _grid;
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewLayer = nullptr;
  engine::Sprite* _activeCardImage = nullptr;
  engine::Sprite* _activeCardMaskImage = nullptr;
  engine::Node* _activeCardLvLabel = nullptr;
  HeroRarity* _activeCardRarity = nullptr;
  engine::Node* _activeCardLvFlag = nullptr;
  std::array<engine::Sprite*, 2> _beSwallowCardImages{};
  std::array<engine::Node*, 2> _beSwallowCardLvLabel{};
  std::array<HeroRarity*, 2> _cardRarity{};
  std::array<engine::Sprite*, 2> _arrowSprites{};
  engine::Node* _gold = nullptr;
  engine::Node* _costCoin = nullptr;
  engine::ImageTapItem* _levelUpMenuItem = nullptr;
  engine::Node* _tipsLabel1 = nullptr;
  engine::Node* _tipsLabel2 = nullptr;
  engine::Node* _noHeroWarning = nullptr;
  engine::Node* _noMaterialsWarning = nullptr;
  engine::Node* _crystalconsumeLabel = nullptr;
  HeroRarity* _crystalRarity = nullptr;
  LayoutMembers _members;
};

class HeroAdvanceSceneLoader : public NodeLoader<HeroAdvanceSceneLoader, HeroAdvanceScene, engine::LayerBuilder> {};
