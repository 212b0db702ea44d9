#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"
#include "heroes/formation/FormationFateFlash.h"
#include "runtime/UIWithOnCompleteCallback.h"

class FateSystemPrototype;
class HeroAuxiliaryFormationHeroCell;
class HeroAuxiliaryFormationPropertyCell;
class HeroFormationHeroSet;
class HeroPickupLayer;

// The formation screen (scene 16): the hero grid, six main sites and seven auxiliary ones. Every change is made
// on the screen's own copies of the cards and reaches the server only when saved as a whole. It never changes
// scene itself: it leaves by running its completion callback.
class HeroFormationLayer : public engine::InputLayer,
                           public UIWithOnCompleteCallback,
                           public engine::MemberBinder,
                           public engine::ActionBinder,
                           public engine::LayoutLoaded,
                           public engine::CellSource,
                           public engine::CellListener,
                           public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroFormationLayer.ccbi";
  static constexpr const char* kHelpLayout = "CCBPublish/CCB/HeroFormationLayer_Detailed.ccbi";
  static constexpr int kMainSites = FormationFateFlash::kMainSites;
  static constexpr int kAuxSites = FormationFateFlash::kAuxSites;
  static constexpr int kFirstAuxSite = FormationFateFlash::kFirstAuxSite;
  static constexpr int kTouchPriority = -129;
  static constexpr int kColumns = 4;
  static constexpr float kCellWidth = 120;
  static constexpr float kCellHeight = 130;

  // A new autoreleased scene holding the screen as its first child, never null.
  static engine::Scene* scene();
  static HeroFormationLayer* create();
  HeroFormationLayer();
  bool init() override;

  // Retained; null clears.
  void setOnCompleteCallback(CallbackHelper* cb) override { UIWithOnCompleteCallback::setOnCompleteCallback(cb); }
  // Runs the stored callback once on the next tick and forgets it; nothing without one.
  void _invokeCallback();

  const Card& getCardByIdx(int index) const;
  const Card& getCardByUID(int uid) const;
  std::vector<Card> getCardsInSite() const;
  std::vector<Card> getCardsInAuxSite() const;
  std::vector<Card> getCardsUnSite() const;
  int getInSiteCount() const;
  int getcurControll() const;
  // The lowest free main site from `site` to 6 while at most four heroes stand on main sites; else -1.
  int getEmptySite(int site) const;
  int getEmptySiteByProfessionTag(int tag) const;

  void reload();
  void reloadCardVector();
  // true: the grid's order; false: the order handed to the auxiliary picker.
  void reloadCurrentCard(bool forGrid);
  void _requestSaveFormation();

  // Grid and sites.
  void onCardTouched(int index);
  void onDragInSite(int site);
  void onTouchUpInSite(int site);
  void onTouchUpInTable();
  void onClickButtonDelegate(HeroAuxiliaryFormationHeroCell* cell);
  void onPicked(HeroPickupLayer* picker, int auxIndex);

  // Flashes.
  void checkFateItem(const Card& newcomer, int site);
  void checkFateOtherItems(const Card& newcomer, int site);
  void fateSuccessAction(bool mainPlacement);

  // Buttons.
  void closeClicked(engine::Node* sender);
  void confirmClicked(engine::Node* sender);
  void onClickCheckFate(engine::Node* sender);
  void onClickToggle(engine::Node* sender);
  void onClickToggleAux(engine::Node* sender);
  void helpClicked(engine::Node* sender);

  const std::vector<Card>& cards() const { return _cards; }
  const std::vector<Card>& placedCards() const { return _placedCards; }
  const FormationFateFlash::States& siteFateStates() const { return _siteFateStates; }
  bool isChanged() const { return _changed; }
  engine::CellGrid* grid() const { return _gridView.get(); }
  engine::Sprite* dragSprite() const { return _dragSprite; }
  // Null outside 1 to 6 / 0 to 6.
  HeroFormationHeroSet* heroSet(int site) const {
    return site >= 1 && site <= kMainSites ? _heroSets[static_cast<std::size_t>(site - 1)] : nullptr;
  }
  HeroAuxiliaryFormationHeroCell* auxCell(int index) const {
    return index >= 0 && index < kAuxSites ? _sites[static_cast<std::size_t>(index)] : nullptr;
  }
  HeroAuxiliaryFormationPropertyCell* auxRow(int index) const {
    return index >= 0 && index < kAuxSites ? _listCells[static_cast<std::size_t>(index)] : nullptr;
  }
  engine::Node* mainPanel() const { return _main; }
  engine::Node* auxiliaryPanel() const { return _auxiliary; }

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch*) override {}

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList*) override { return engine::Size(kCellWidth, kCellHeight); }
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  Card* mutableCard(int uid);
  const FateSystemPrototype* fateRowOf(const Card& card) const;
  void showTip(const std::string& key);
  void placeOnMain(Card& card);
  void afterGridChange(int index);
  void scheduleReload();
  void setGridTouch(bool on);
  // The auxiliary cell and row of a site index show the card, or nothing for null.
  void showOnAux(int auxIndex, const Card* card);
  int auxIndexShowing(int uid) const;
  void auxFlash(const Card& card);
  void endDrag();

  std::vector<Card> _cards;
  std::vector<Card> _placedCards;
  std::vector<const FateSystemPrototype*> _placedFateRows;
  FormationFateFlash::States _siteFateStates{false};
  engine::Retained<engine::CellGrid> _gridView;
  engine::Sprite* _dragSprite = nullptr;  // not retained: a child of the layer while a drag lasts
  bool _changed = false;
  bool _dropped = false;  // the touch that just ended was a drop: its own site button's release is not a tap

  // Not retained: parts of the layout tree.
  engine::Node* _main = nullptr;
  engine::Node* _auxiliary = nullptr;
  engine::Node* _tableViewLayer = nullptr;
  std::array<HeroFormationHeroSet*, kMainSites> _heroSets{};
  engine::TapItem* _confirmButton = nullptr;
  engine::Node* _controllLabel = nullptr;
  engine::Node* _maxControllLabel = nullptr;
  engine::Node* _maxCardNum = nullptr;
  engine::Node* _zhanLi = nullptr;
  std::array<HeroAuxiliaryFormationHeroCell*, kAuxSites> _sites{};
  std::array<HeroAuxiliaryFormationPropertyCell*, kAuxSites> _listCells{};
  LayoutMembers _members;
};

class HeroFormationLayerLoader : public NodeLoader<HeroFormationLayerLoader, HeroFormationLayer, engine::LayerBuilder> {
};
