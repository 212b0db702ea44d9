/*
 * Declares a scrolling list dialog that acts as its own cell source, its own touch listener and
 * its own binder for the names in the layout. The list asks it for counts, sizes and cells by
 * index, a touched cell leads to a use request, and the server's answer comes back through recv.
 * The opener hands over one callback, through which it regains control after back.
 */
#pragma once

#include <string>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Item.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "runtime/DialogLayer.h"

// The items that can be used on a map (showtype 1 or 3), one row each; a tap uses one through the item
// servlet and shows what it did.
class ExploreHudItemsDialog : public DialogLayer,
                              public engine::ActionBinder,
                              public engine::MemberBinder,
                              public HasLayoutMembers,
                              public engine::CellSource,
                              public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ItemListUI.ccbi";

  static ExploreHudItemsDialog* create();
  ExploreHudItemsDialog();
  // Null when the layout cannot be read.
  static ExploreHudItemsDialog* make();
  bool init() override;

  void resetItems();
  // Retained; runs once on the next frame after back.
  void setCallback(CallbackHelper* callback) { _backCallback = callback; }
  void backClicked(engine::Node* sender);
  void shopClicked(engine::Node* sender);
  bool isMenuInsideTable(engine::Node* menu) const;
  void useItem(int row);
  // Virtual, so a subclass can take the reply in its own way.
  virtual void recv(engine::HttpService* client, const engine::HttpResult& response);

  // A reference into the dialog's own vector: it ends with the dialog, and a change to the vector
  // can invalidate iterators and element references taken from it.
  const std::vector<Item>& items() const { return _items; }
  // Borrowed: the dialog keeps its own reference, so a caller that stores the pointer for longer
  // has to retain it.
  engine::CellList* table() const { return _table.get(); }
  bool requestInFlight() const { return _requesting; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _tableViewLayer = nullptr;  // not retained: part of the layout tree
  // Retained, unlike the layer above, so the list stays valid for the dialog even when it is out
  // of the node tree.
  engine::Retained<engine::CellList> _table;
  engine::Retained<CallbackHelper> _backCallback;
  bool _requesting = false;
  // Held by value; a row index has meaning only against the present contents.
  std::vector<Item> _items;
  engine::Size _rowSize;
  bool _rowMeasured = false;
  LayoutMembers _members;
};

class ExploreHudItemsDialogBuilderLoader
    : public NodeLoader<ExploreHudItemsDialogBuilderLoader, ExploreHudItemsDialog, engine::LayerBuilder> {};
