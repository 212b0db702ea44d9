#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Equip.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"
#include "runtime/DialogLayer.h"
#include "runtime/HeroRarity.h"

// Shows a piece before and after an improvement, with its animation (and a critical one when many levels came
// at once). The player improves the same piece again from here; the dialog updates itself in place, and its
// improve buttons refuse input while a request or the animation runs.
class EquipImproveResult : public DialogLayer,
                           public engine::MemberBinder,
                           public engine::ActionBinder,
                           public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ImprovedEquipSuccess_new.ccbi";
  static constexpr const char* kAnimation = "CCBPublish/CCB/AnimationImproved.ccbi";
  static constexpr const char* kContAnimation = "CCBPublish/CCB/AnimationVIPImproved.ccbi";

  static EquipImproveResult* create();
  EquipImproveResult();
  // Null when the layout cannot be read.
  static EquipImproveResult* make();
  // Filled only when the after piece's prototype has a row.
  static EquipImproveResult* make(const Equip& before, bool continuous, const Equip& after, CallbackHelper* ok,
                                  CallbackHelper* back, CallbackHelper* cont);
  // Whether the levels gained make the improvement critical: more than 10 continuously, more than 1 at once.
  static bool isCritical(bool continuous, int levelsGained);

  void setCallbacks(CallbackHelper* ok, CallbackHelper* back, CallbackHelper* cont);
  void resetUI();
  // Plays the animation over the piece refreshed from the player; `done` (may be null) runs once after it.
  void improvedInside(CallbackHelper* done);
  void okClicked(engine::Node* sender);
  void contClicked(engine::Node* sender);
  void backClicked(engine::Node* sender);

  const Equip& before() const { return _before; }
  const Equip& after() const { return _after; }
  bool continuous() const { return _continuous; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fillChanges();
  void animationEnded();
  void again(engine::Retained<CallbackHelper>& callback, bool continuous);

  Equip _before;
  Equip _after;
  bool _continuous = false;
  engine::Retained<CallbackHelper> _ok;
  engine::Retained<CallbackHelper> _back;
  engine::Retained<CallbackHelper> _cont;
  engine::Retained<CallbackHelper> _afterAnimation;
  // Not retained: parts of the layout tree.
  engine::ImageTapItem* _okButton = nullptr;
  engine::ImageTapItem* _backButton = nullptr;
  engine::ImageTapItem* _contButton = nullptr;
  engine::Node* _name = nullptr;
  engine::Sprite* _icon = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _levelAfter = nullptr;
  engine::Node* _changes = nullptr;
  engine::Node* _gold = nullptr;
  engine::Node* _goldMulti = nullptr;
  engine::Node* _contLabel = nullptr;
  engine::Node* _improveCount = nullptr;
  engine::Node* _improveInfoNode = nullptr;
  engine::Node* _maxLvHint = nullptr;
  LayoutMembers _members;
};

class EquipImproveResultBuilderLoader
    : public NodeLoader<EquipImproveResultBuilderLoader, EquipImproveResult, engine::LayerBuilder> {};
