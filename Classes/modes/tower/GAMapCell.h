#pragma once

#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/ParticleEmitter.h"
#include "modes/tower/GAStarCell.h"

// One check point of the tower map: its number, lock, stars, ready mark and glow.
class GAMapCell : public engine::InputLayer,
                  public engine::MemberBinder,
                  public engine::ActionBinder,
                  public engine::LayoutLoaded,
                  public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_MapCell.ccbi";
  using ClickDelegate = std::function<void(GAMapCell*)>;

  // Null when the layout's root is not this cell.
  static GAMapCell* make();
  static GAMapCell* create();
  GAMapCell();

  void setCheckPoint(int number);
  void setLockState(bool visible);
  void setReadyState(bool visible);
  void setStarVisible(bool visible);
  void setFXState(bool on);
  void setButtonNormalState(bool on);
  void setDisplayStar(int count);
  // 0 or below plays the stars' default timeline, else the star timelines one after another up to it.
  void setPlayAnimation(int count);
  void setClickDelegate(ClickDelegate delegate) { _click = std::move(delegate); }
  void onClickMapCell(engine::Node* sender);
  GAStarCell* starCell() const { return _starCell; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _checkPointNumber = nullptr;
  engine::Node* _checkPointLock = nullptr;
  GAStarCell* _starCell = nullptr;
  engine::Node* _ready = nullptr;
  engine::ParticleEmitter* _fx = nullptr;
  engine::ImageTapItem* _button = nullptr;
  LayoutMembers _members;
  ClickDelegate _click;
};

class GAMapCellLoader : public NodeLoader<GAMapCellLoader, GAMapCell, engine::LayerBuilder> {};
