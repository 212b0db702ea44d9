#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

// One hero's marker on the battle's action-order bar: its icon in a frame coloured by side.
class BattleTimeNode : public engine::InputLayer,
                       public engine::MemberBinder,
                       public engine::ActionBinder,
                       public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/BattleTimeNode.ccbi";
  static constexpr const char* kFarFrame = "hong.png";
  static constexpr const char* kNearFrame = "lv.png";

  static BattleTimeNode* create();
  BattleTimeNode();

  // The frame shows the far or near side's frame when the frame cache has it; the icon takes the texture when one
  // is given. Either stays as the layout drew it otherwise.
  void setIcon(engine::Texture* texture, bool farSide);
  engine::Texture* getIcon() const;
  bool isFarSide() const { return _farSide; }

  int getSlotIndex() const { return _slotIndex; }
  void setSlotIndex(int slot) { _slotIndex = slot; }
  // The hero's latest "cd": the bar is sorted by it, smallest first.
  float getStartTimePos() const { return _startTimePos; }
  void setStartTimePos(float pos) { _startTimePos = pos; }

  // Both sprites take the tint and opacity.
  void setColor(const engine::Rgb& colour) override;
  void setOpacity(std::uint8_t opacity) override;

  // Runs a timeline of the marker's layout when it has one of that name.
  void playCCBAnimation(const std::string& name);
  // Halts the marker's timeline and its root's motions.
  void stopCCBAnimation();

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Sprite* _frameSprite = nullptr;  // not retained: parts of the layout tree
  engine::Sprite* _iconSprite = nullptr;
  LayoutMembers _members;
  int _slotIndex = -1;
  float _startTimePos = 0;
  bool _farSide = false;
};

class BattleTimeNodeBuilderLoader
    : public NodeLoader<BattleTimeNodeBuilderLoader, BattleTimeNode, engine::LayerBuilder> {};
