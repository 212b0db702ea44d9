#pragma once

#include <functional>
#include <string>

#include "account/LatestServersDataSource.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/ui/CellList.h"
#include "runtime/ConfirmDialog.h"

class ZonePrototype;

// The zone picker: the zones this device used (newest first) above every zone of the zone list. Touching a
// row hands its zone id to the callback; a tap on the dialog outside the lists closes it. The dialog is the
// source of the all-zones list and the listener of both.
class ServerListLayer : public ConfirmDialog, public engine::CellSource, public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ServerListLayer.ccbi";
  static constexpr const char* kCellLayout = "CCBPublish/CCB/ServerListCell.ccbi";
  // Tags in a row: the highlight, the short name, the display name, then the markers of states 1 to 5.
  static constexpr int kHighlightTag = 0;
  static constexpr int kShortNameTag = 1;
  static constexpr int kNameTag = 2;
  static constexpr int kFirstMarkerTag = 3;
  static constexpr int kStateCount = 5;

  template <class T>
  using Selector = void (T::*)(engine::Node* picker, int zoneId);

  // The dialog with the latest list from the device's used zones and both lists loaded; null when the layout
  // cannot be read or its root is no picker. The caller adds and shows it.
  static ServerListLayer* make();
  static ServerListLayer* create();
  bool init() override;
  ServerListLayer();

  // The target is not retained; nothing is called once it is gone.
  template <class T>
  void setCallback(T* target, Selector<T> selector) {
    _target = target;
    _callback = selector && target ? [target, selector](engine::Node* n, int id) { (target->*selector)(n, id); }
                                   : std::function<void(engine::Node*, int)>();
  }
  void updateLatestUI();
  void updateAllUI();
  void updateUI();
  // (this dialog, zoneId) to the callback while its target lives.
  void cellSelected(int zoneId);

  // A new row from its layout, autoreleased; null when the layout cannot be read.
  static engine::Node* makeCell();
  // Names, the marker of the state (none outside 1-5) and the row's tag = the zone id.
  static void updateCell(engine::Node* row, const ZonePrototype& zone);
  // The size of one row, read from its layout once per process.
  static engine::Size cellRowSize();
  // A recycled cell of the list, or a new one holding a new row as its first child.
  static engine::ListCell* rowCellFor(engine::CellList* list);

  LatestServersDataSource& latestSource() { return _latestSource; }
  engine::CellList* latestList() const { return _latestList.get(); }
  engine::CellList* allList() const { return _allList.get(); }

  // The all-zones list.
  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  // Both lists.
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch*) override {}

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // A vertical top-down list over the source, framed by the holder; null without a holder.
  engine::CellList* makeList(engine::Node* holder, engine::CellSource* source);
  static void setHighlight(engine::ListCell* cell, bool on);

  engine::WeakRef<engine::RefCounted> _target;
  std::function<void(engine::Node*, int)> _callback;
  LatestServersDataSource _latestSource;
  engine::Retained<engine::CellList> _latestList;
  engine::Retained<engine::CellList> _allList;
  engine::Node* _latestTableViewHolder = nullptr;  // not retained: parts of the layout tree
  engine::Node* _allTableViewHolder = nullptr;
  bool _touchMoved = false;
  LayoutMembers _members;
};

class ServerListLayerLoader : public NodeLoader<ServerListLayerLoader, ServerListLayer, engine::LayerBuilder> {};
