#pragma once

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "engine/ui/ImageTapItem.h"
#include "runtime/HeroRarity.h"

namespace engine {
class HttpResult;
}

// The skins of one hero type in a horizontal strip: the chosen skin's card art, names, bonus and price, and one
// button that buys it with gems or makes the owned one the type's worn skin.
class HeroSkinScene : public engine::InputLayer,
                      public engine::MemberBinder,
                      public engine::ActionBinder,
                      public engine::CellSource,
                      public engine::CellListener,
                      public engine::LayoutLoaded,
                      public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroSkinScene.ccbi";
  static constexpr const char* kChangeSkinLayout = "CCBPublish/CCB/AnimationChangeSkin.ccbi";
  static constexpr int kCellWidth = 135;
  static constexpr int kCellHeight = 120;
  static constexpr int kContentTag = 1;

  // A new scene holding the screen as its first child.
  static engine::Scene* scene();
  static HeroSkinScene* create();
  HeroSkinScene();

  // Copies the card; the worn skin of its type is chosen (the type's default skin when it wears none).
  void setCard(const Card& card);
  void reloadAvatar();
  void reloadTableView();
  // Every skin row of the hero type, in id order.
  static std::vector<int> skinListFor(int heroType);

  void homeClicked(engine::Node* sender);
  void closeClicked(engine::Node* sender);
  void onClickRecharge(engine::Node* sender);
  void useClicked(engine::Node* sender);
  void requestBuySkin(int skinId);
  void requestChangeSkin(int entryId);
  void onBuySkinCompleted(const engine::HttpResult& response);
  void onChangeSkinCompleted(const engine::HttpResult& response);
  void onRoleUpdate();
  // Chooses a skin of the strip, as a touch on its cell does.
  void selectSkin(int skinId);

  const std::vector<int>& skinList() const { return _skinList; }
  int selectedSkin() const { return _selectedSkin; }
  int wornSkin() const { return _wornSkin; }
  engine::ImageTapItem* useButton() const { return _useButton; }
  engine::CellList* table() const { return _table.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void request(const char* servlet, const std::string& tag, int skinId, bool wear);
  void fillPurchase(int price, int vipBuy);
  void showHint(const char* key);

  Card _card;
  std::vector<int> _skinList;
  int _wornSkin = 0;
  int _selectedSkin = -1;
  engine::Retained<engine::CellList> _table;
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewLayer = nullptr;
  engine::ImageTapItem* _heroImage = nullptr;
  HeroRarity* _heroRarity = nullptr;
  HeroRarity* _bgRarity = nullptr;
  engine::Node* _heroTitleName = nullptr;
  engine::Node* _heroName = nullptr;
  engine::ImageTapItem* _useButton = nullptr;
  engine::Node* _useLabel = nullptr;
  engine::Node* _inUseLabel = nullptr;
  engine::Node* _buySkinLabel = nullptr;
  engine::Node* _attribute = nullptr;
  engine::Node* _attributeName = nullptr;
  engine::Node* _attributeValue = nullptr;
  engine::Node* _purchaseInfoNode1 = nullptr;
  engine::Node* _purchaseInfoNode2 = nullptr;
  engine::Node* _purchaseInfoNode3 = nullptr;
  LayoutMembers _members;
};

class HeroSkinSceneLoader : public NodeLoader<HeroSkinSceneLoader, HeroSkinScene, engine::LayerBuilder> {};
