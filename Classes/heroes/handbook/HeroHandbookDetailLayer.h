#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/ScrollArea.h"
#include "heroes/growth/HeroSkinDataSource.h"
#include "heroes/handbook/HeroGotListSource.h"
#include "runtime/HeroRarity.h"

class HeroPrototype;
class HeroSkinPrototype;

// One hero type of the hero handbook: its skins, and for the chosen skin and rarity its portrait, name, title,
// attribute bonus and profession, with either its skills or where it is found.
class HeroHandbookDetailLayer : public engine::InputLayer,
                                public engine::ActionBinder,
                                public engine::MemberBinder,
                                public engine::LayoutLoaded,
                                public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroesHandbook_Detailed.ccbi";
  static constexpr int kRarities = 4;

  static HeroHandbookDetailLayer* create();
  HeroHandbookDetailLayer();
  // A new scene holding the loaded page.
  static engine::Scene* scene();

  // Shows the hero type of the handbook row id, on the worn skin (else the first) at green.
  void setCardCategory(int id);
  // Rarity index 0 (green) to 3 (golden) of a skin.
  void setRarityRadioButton(int skinId, int index);
  // Rarity 1 to 4.
  void setRarityAvatar(int skinId, int rarity);
  void setSkillInfo(int heroType, int rarity);
  void setRarity(int rarity);
  std::string getName() const;
  engine::CellList* getHeroSkinTableView() const { return _skinTable.get(); }
  engine::CellList* gotListTable() const { return _gotListTable.get(); }
  int getCurrentRarityId() const { return _rarityIndex; }
  int getHeroType() const { return _heroType; }
  const HeroSkinPrototype* shownSkin() const { return _skin; }
  const HeroPrototype* shownHero() const { return _hero; }
  HeroSkinDataSource& skinSource() { return _skinSource; }

  void homeClicked(engine::Node* sender);
  void closeClicked(engine::Node* sender);
  void onClickShowGotList(engine::Node* sender);
  void onClickShowSkill(engine::Node* sender);
  void onClickEnterDetail(engine::Node* sender);
  void onClickRarity(int index);

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Retained<engine::CellList> makeTable(engine::Node* holder, engine::CellSource* source,
                                               engine::CellListener* listener);
  void showSkills(bool skills);

  HeroSkinDataSource _skinSource;
  HeroGotListSource _gotListSource;
  engine::Retained<engine::CellList> _skinTable;
  engine::Retained<engine::CellList> _gotListTable;
  int _heroType = 0;
  int _rarityIndex = 0;
  const HeroSkinPrototype* _skin = nullptr;  // table rows
  const HeroPrototype* _hero = nullptr;
  // Not retained: parts of the layout tree.
  engine::ImageTapItem* _heroImage = nullptr;
  HeroRarity* _bgRarity = nullptr;
  engine::PushButton* _rarityButtons[kRarities] = {};
  engine::TapItem* _buttonShowGotList = nullptr;
  engine::TapItem* _buttonShowSkill = nullptr;
  engine::ScrollArea* _skillScrollViewNode = nullptr;
  engine::Node* _heroSkinTableViewNode = nullptr;
  engine::Node* _heroGotListTableViewNode = nullptr;
  engine::Node* _heroName = nullptr;
  engine::Node* _heroTitleName = nullptr;
  engine::Node* _attribute = nullptr;
  engine::Node* _attributeName = nullptr;
  engine::Node* _attributeValue = nullptr;
  engine::Node* _professionTagLabel = nullptr;
  LayoutMembers _members;
};

class HeroHandbookDetailLayerLoader
    : public NodeLoader<HeroHandbookDetailLayerLoader, HeroHandbookDetailLayer, engine::LayerBuilder> {};
