/*
 * Declares the sweep result dialog, which is its own list source: it owns the swept rounds and
 * serves them to the list as cells. The layout loader fills the holder through bindMember() and
 * wires the confirm tap through bindTap(), after which make() can fill the list.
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
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "runtime/DialogLayer.h"

class SweepModel;

// The result of an area sweep: one row per swept map, in map order, from the model's latest sweep.
class SweepReward : public DialogLayer,
                    public engine::ActionBinder,
                    public engine::MemberBinder,
                    public HasLayoutMembers,
                    public engine::CellSource {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ZoneMap_Bonus_SweepDoneMenu.ccbi";

  // Null when the layout cannot be loaded as this class. The model is read once here and not kept,
  // so later sweeps do not change an open dialog.
  static SweepReward* make(std::shared_ptr<SweepModel> model);
  static SweepReward* create();
  SweepReward();

  void confirmClicked(engine::Node* sender);
  engine::CellList* list() const { return _list.get(); }
  // The map ids of the rows, in order.
  std::vector<int> mapIds() const;

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void makeList();

  // Map id and that map's part of the reply; the position in the vector is the row index in
  // cellAt().
  std::vector<std::pair<int, PvEServerResponse>> _rounds;
  // Shared by all rows; keeps its default value if the sample row cannot be loaded.
  engine::Size _rowSize;
  engine::Retained<engine::CellList> _list;
  engine::Node* _tableViewHolder = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class SweepRewardLoader : public NodeLoader<SweepRewardLoader, SweepReward, engine::LayerBuilder> {};
