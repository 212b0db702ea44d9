#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Item.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

namespace engine {
class HttpResult;
}

// Scene 21, the bag: the player's item stacks (shown kinds only, rename tickets first), each used or sold with
// one request at a time; the list is rebuilt from the reply and the result shown as a hint or reward dialogs.
class BagScene : public engine::InputLayer,
                 public engine::MemberBinder,
                 public engine::ActionBinder,
                 public engine::CellSource,
                 public engine::LayoutLoaded,
                 public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/BagMenu.ccbi";
  static constexpr const char* kOpenPackageLayout = "CCBPublish/CCB/AnimationOpenPackage.ccbi";
  static constexpr int kRenameUseType = 8;
  static constexpr int kRowTag = 1;

  // Use type to sort order; the rest come after.
  static const std::map<int, int> ItemUseTypeOrderDict;

  static engine::Scene* scene();
  static BagScene* create();
  bool init() override;
  BagScene();

  // The order of an item's use type; the largest int for use types not in the table or items without a row.
  static int itemOrder(int itemId);
  void updateItemList();
  void useItem(const Item& item);
  void sellClicked(const Item& item);
  void sellItem(const Item& item);
  void onHttpRequestCompleted(const engine::HttpResult& response);
  void error(const std::string& text);
  void ChangeNameCb();

  const std::vector<Item>& items() const { return _items; }
  bool isBusy() const { return _busy; }
  engine::CellList* table() const { return _table.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void post(const char* servlet, const std::string& json, const std::string& tag, engine::Node* spinnerParent);
  void reloadKeepingOffset();
  void showHint(const std::string& text);
  void showDrops(const Json::Value& reply, int itemId);

  std::vector<Item> _items;
  bool _busy = false;
  engine::Retained<engine::CellList> _table;
  engine::Node* _tableViewHolder = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class BagSceneBuilderLoader : public NodeLoader<BagSceneBuilderLoader, BagScene, engine::LayerBuilder> {};
