#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "data/Equip.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Sprite.h"
#include "heroes/equipment/EquipListCellSelectedHandler.h"
#include "runtime/HeroRarity.h"

namespace engine {
class HttpResult;
}  // namespace engine

class EquipImproveResult;
class EquipModel;

// The hero equipment screen (scene 5): every hero in a horizontal list and, for the chosen one, its card, values,
// skills and the six pieces it wears. Pieces are put on from the equipment list (the screen's own request),
// changed or improved from their detail, swapped as a set; the hero's growth screens open from here. The chosen
// hero is kept by uid across reloads. The improve model lives with the screen, so a reply that comes while
// another screen is pushed over this one still reaches the player.
class InhibitorScene : public engine::InputLayer,
                       public engine::ActionBinder,
                       public engine::MemberBinder,
                       public engine::LayoutLoaded,
                       public HasLayoutMembers,
                       public EquipListCellSelectedHandler,
                       public engine::CellSource,
                       public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Inhibitor.ccbi";
  static constexpr int kCellTag = 1;
  static constexpr int kEquipListTag = 100;
  static constexpr int kSlots = 6;
  // The width of the skill and attribute panel, and what it takes beside its rows.
  static constexpr float kPanelWidth = 570;
  static constexpr int kPanelMargin = 40;

  // A new scene holding the screen read from its layout.
  static engine::Scene* scene();
  static InhibitorScene* create();
  InhibitorScene();
  ~InhibitorScene() override;

  // Whether a hero comes before another in the list: main sites, then auxiliary sites, in site order; then the
  // unplaced, site 0 before a negative one, by rarity, level and experience, all higher first.
  static bool sortsBefore(const Card& a, const Card& b);

  // The hero at the selected index, or the null card.
  const Card& getActiveCard() const;
  void equipCellSelectedFromList(Equip piece) override;

  void _reloadCardData();
  void _locateCard(int index);
  void _reloadCardUI();
  void _reloadEquipUI();
  void _selectCard(int index);
  void _showEquipListLayer();
  void onHttpRequestCompleted(const engine::HttpResult& response);
  void equipContImproved();
  void equipImproved();
  void improveError(const std::string& text);
  void onRoleUpdated();
  void equipSwapped();

  void closeClicked(engine::Node* sender);
  void heroClicked(engine::Node* sender);
  void levelUpClicked(engine::Node* sender);
  void advanceClicked(engine::Node* sender);
  void skinClicked(engine::Node* sender);
  void heroListClicked(engine::Node* sender);
  void detailClicked(engine::Node* sender);
  // A touch on one of the six positions; the item's tag is its slot.
  void equipClicked(engine::Node* sender);

  const std::vector<Card>& heroList() const { return _cards; }
  int selectedIndex() const { return _selectedIndex; }
  int selectedUid() const { return _selectedUid; }
  int touchedSlot() const { return _touchedSlot; }
  const Equip& slot(int i) const { return _slots.at(static_cast<std::size_t>(i)); }
  engine::ImageTapItem* positionItem(int i) const { return _equipMenuItems.at(static_cast<std::size_t>(i)); }
  EquipImproveResult* resultDialog() const;
  const std::shared_ptr<EquipModel>& improveModel() const { return _improveModel; }
  const Equip& beforePiece() const { return _before; }
  engine::CellList* table() const { return _table.get(); }
  engine::ProgressFill* expBar() const { return _expBar.get(); }
  engine::ScrollArea* panelScroll() const { return _scrollViewNode; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  bool hasHero() const { return !getActiveCard().isNull(); }
  void reloadAll();
  void redrawCell(int index);
  void startImprove(const Equip& piece);
  void improveAgain(bool continuous);
  // Makes the six positions touchable, the experience bar and the hero list.
  void setUpPositions();
  void setUpExpBar();
  void setUpTable();
  void fillPanel(Card& hero);

  std::vector<Card> _cards;
  int _selectedUid = 0;
  int _selectedIndex = 0;
  std::array<Equip, kSlots> _slots;
  int _touchedSlot = 0;
  engine::Retained<engine::CellList> _table;
  std::shared_ptr<EquipModel> _improveModel;
  Equip _before;
  engine::WeakRef<EquipImproveResult> _resultDialog;  // not owned: a child of the screen
  engine::Retained<engine::ProgressFill> _expBar;

  // Not retained: parts of the layout tree.
  engine::ImageTapItem* _heroImage = nullptr;
  std::array<engine::ImageTapItem*, kSlots> _equipMenuItems{};
  std::array<engine::Sprite*, kSlots> _equipIcons{};
  std::array<HeroRarity*, kSlots> _equipRaritys{};
  std::array<engine::Node*, kSlots> _equipLevelLabels{};
  engine::Sprite* _expBarSprite = nullptr;
  engine::Node* _heroTitleName = nullptr;
  engine::Node* _heroName = nullptr;
  engine::Node* _levelLabel = nullptr;
  HeroRarity* _rarity = nullptr;
  HeroRarity* _rarityBG = nullptr;
  engine::Node* _tableViewLayer = nullptr;
  engine::Node* _combatPowerlabel = nullptr;
  engine::Node* _professionTagLabel = nullptr;
  engine::ScrollArea* _scrollViewNode = nullptr;
  LayoutMembers _members;
};

class InhibitorSceneLoader : public NodeLoader<InhibitorSceneLoader, InhibitorScene, engine::LayerBuilder> {};
