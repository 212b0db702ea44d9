#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "runtime/DialogLayer.h"

// The confirmation of the cave map opened from the world map: name, description, tries left today, up to
// eight drop pictures and what keeps the map closed. Confirm enters the map; sweep opens the cave sweep once
// the map is passed.
class SweepConfirmMap : public DialogLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Sweep_ConfirmMap.ccbi";
  static constexpr int kDropSlots = 8;

  static SweepConfirmMap* create();
  SweepConfirmMap();
  // Loads and fills the dialog; null when the layout cannot be read.
  static SweepConfirmMap* make(int map);
  int mapId() const { return _mapId; }

  void backClicked(engine::Node* sender);
  void confirmClicked(engine::Node* sender);
  void sweepClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fill();

  int _mapId = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _name = nullptr;
  engine::Node* _desc = nullptr;
  engine::Node* _maxNum = nullptr;
  engine::Node* _iconHolder = nullptr;
  engine::TapItem* _confirmButton = nullptr;
  engine::Node* _error1 = nullptr;
  engine::Node* _error2 = nullptr;
  LayoutMembers _members;
};

class SweepConfirmMapLoader : public NodeLoader<SweepConfirmMapLoader, SweepConfirmMap, engine::LayerBuilder> {};
