#pragma once

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"

// One row of the mileposts: the picture of one milestone (a child of the picture holder tagged with its index)
// and the mark shown once its function lock is open.
class MilepostCell : public engine::InputLayer,
                     public engine::ActionBinder,
                     public engine::MemberBinder,
                     public engine::LayoutLoaded,
                     public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Milepost_Cell.ccbi";
  static constexpr const char* kLockPrefix = "milepost_";

  // Null when the layout cannot be read or its root is no row.
  static MilepostCell* createLayer();
  static MilepostCell* create();
  MilepostCell();

  // Shows milestone index + 1: its picture alone, and the mark when its lock is open.
  void setTagVisible(int index);
  engine::Node* finishedTag() const { return _isFinishedTag; }
  // The pictures, taken when the layout loaded.
  const std::vector<engine::Node*>& pictures() const { return _pictures; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted*, const std::string&) override { return {}; }
  ButtonHandler bindButton(engine::RefCounted*, const std::string&) override { return {}; }
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _isFinishedTag = nullptr;  // not retained: parts of the layout tree
  engine::Node* _milepostParent = nullptr;
  std::vector<engine::Node*> _pictures;
  LayoutMembers _members;
};

class MilepostCellLoader : public NodeLoader<MilepostCellLoader, MilepostCell, engine::LayerBuilder> {};
