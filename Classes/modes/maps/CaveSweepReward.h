/*
 * Declares a dialog that is also the data source of the table it shows. Its members are bound from
 * the layout first, onLayoutLoaded then builds the table in the bound holder, and the table calls
 * back through cellCount, cellSize and cellAt, which read _entries.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PvEServerResponse.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "runtime/DialogLayer.h"

// A declaration is enough, as the header only passes a shared_ptr to it by reference.
class SweepModel;

// The results of a sweep, one row per entry of the last sweep's reply, in entry order.
class CaveSweepReward : public DialogLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public engine::CellSource,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Sweep_SweepDoneMenu.ccbi";

  // Null when the layout's root is not this list.
  static CaveSweepReward* make(const std::shared_ptr<SweepModel>& model, bool defaultRows);
  static CaveSweepReward* create();
  CaveSweepReward();

  void confirmClicked(engine::Node* sender);
  std::size_t entryCount() const { return _entries.size(); }
  // Null when the layout has no holder for the table.
  engine::CellList* table() const { return _table.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Map id and that map's reply. The const key matches the pair type that
  // CaveSweepRewardItem::make takes by reference, so no converted copy is made per row; it also
  // makes the pairs unassignable, so they cannot be sorted in place.
  std::vector<std::pair<const int, PvEServerResponse>> _entries;
  bool _defaultRows = false;
  // Retained, unlike the holder below, which is the table's parent.
  engine::Retained<engine::CellList> _table;
  engine::Node* _tableViewHolder = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class CaveSweepRewardBuilderLoader
    : public NodeLoader<CaveSweepRewardBuilderLoader, CaveSweepReward, engine::LayerBuilder> {};
