#pragma once

#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"

namespace engine {
class ParticleEmitter;
class TapItem;
}  // namespace engine

// One prize tier's button of the invite screen: the claimed mark, the effect of a tier ready to claim, and the
// button that hands the cell to the click callback.
class FBInviteFriendsButtonCell : public engine::InputLayer,
                                  public engine::ActionBinder,
                                  public engine::MemberBinder,
                                  public engine::LayoutLoaded,
                                  public HasLayoutMembers {
 public:
  using ClickDelegate = std::function<void(FBInviteFriendsButtonCell*)>;

  static FBInviteFriendsButtonCell* create();
  FBInviteFriendsButtonCell();

  void setHasGetSprite(bool shown);
  void setButton(bool enabled);
  void setFX(bool running);
  void setClickDelegate(ClickDelegate delegate) { _click = std::move(delegate); }
  void onClicked(engine::Node* sender);

  bool isButtonEnabled() const;
  bool isClaimedShown() const;
  bool isFXRunning() const;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _selectSprite = nullptr;
  engine::ParticleEmitter* _fx = nullptr;
  engine::TapItem* _button = nullptr;
  LayoutMembers _members;
  ClickDelegate _click;
};

class FBInviteFriendsButtonCellLoader
    : public NodeLoader<FBInviteFriendsButtonCellLoader, FBInviteFriendsButtonCell, engine::LayerBuilder> {};
