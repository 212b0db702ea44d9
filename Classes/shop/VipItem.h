#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/VipPrototype.h"
#include "engine/base/Geometry.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/NinePatch.h"

// One VIP level's row: the level and its privilege lines. The lines are localised texts: "viplevel" followed by
// L × 100 gives the number of lines, "viplevel" followed by L × 100 + k line k.
class VipItem : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/VipList.ccbi";
  static constexpr float kWidth = 580;
  static constexpr float kLineHeight = 40;
  static constexpr float kBaseHeight = 75;

  static VipItem* create();
  VipItem();
  // Null when the layout cannot be read.
  static VipItem* make();

  // The level and its first lines, one per label child of the contents; the other children hidden.
  void updateUI(const VipPrototype& row);
  // 580 wide, 40 per line and 75 more high.
  static engine::Size CellSize(const VipPrototype& row);
  // The leading decimal number of the level's count text; 0 when it starts with none (a missing key).
  static int lineCount(int level);
  static std::string lineText(int level, int line);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }
  engine::Node* contents() const { return _contents; }

 private:
  // Not retained: parts of the layout tree.
  engine::NinePatch* _background = nullptr;
  engine::NinePatch* _backgroundBorder = nullptr;
  engine::Node* _vipLevel = nullptr;
  engine::Node* _contents = nullptr;
  LayoutMembers _members;
};

class VipItemBuilderLoader : public NodeLoader<VipItemBuilderLoader, VipItem, engine::LayerBuilder> {};
