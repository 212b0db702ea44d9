#pragma once

#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/ConfirmDialog.h"

// The detail of a region's next star chest while it is still closed: the stars earned, the chest's condition
// and what it holds.
class ZoneBoxConfirm : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ZoneMap_Box_DetiledLayer.ccbi";
  static constexpr const char* kClassName = "ZoneBoxConfirm";

  static ZoneBoxConfirm* create();
  ZoneBoxConfirm();
  // Loaded and filled, not shown; null when the layout cannot be read.
  static ZoneBoxConfirm* make(int region, int chest, int condition);

  void updateUI();
  int regionId() const { return _region; }
  int chest() const { return _chest; }
  int condition() const { return _condition; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  int _region = 0;
  int _chest = 0;
  int _condition = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _boxNamesNode = nullptr;
  engine::Node* _userStars = nullptr;
  engine::Node* _maxStars = nullptr;
  engine::Node* _rewardsNode = nullptr;
  LayoutMembers _ownMembers;
};

class ZoneBoxConfirmLoader : public NodeLoader<ZoneBoxConfirmLoader, ZoneBoxConfirm, engine::LayerBuilder> {};
