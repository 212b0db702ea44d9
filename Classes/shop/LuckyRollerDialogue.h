#pragma once

#include <string>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/MemberBinder.h"
#include "runtime/DialogLayer.h"

class LuckyRollerCell;

// What the lucky roller's prize dialogs share: a back button that removes the dialog, a completion callback
// run on the next frame once the dialog is gone, and the tips of the prize cells under the finger.
class LuckyRollerDialogue : public DialogLayer,
                            public engine::ActionBinder,
                            public engine::MemberBinder,
                            public HasLayoutMembers {
 public:
  static constexpr int kTouchPriority = -130;

  ~LuckyRollerDialogue() override;
  // Retained; scheduled once for the frame after the dialog is destroyed.
  void setOnCompleteCallback(CallbackHelper* callback) { _completion = callback; }
  void onClickBack(engine::Node* sender);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  // Its own priority without swallowing, in place of the dialog kit's.
  void registerForTouches() override;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 protected:
  // The prize cells that can show a tip.
  virtual std::vector<LuckyRollerCell*> tipCells() const = 0;
  // Fills the children of the node in order with the prizes and hides the rest; the number of prizes.
  static int fillPrizes(engine::Node* parent, const std::vector<int>& itemIds, const std::vector<int>& counts);
  // The shown prize cells among the node's children.
  static std::vector<LuckyRollerCell*> shownCells(engine::Node* parent);

  LayoutMembers _members;

 private:
  void hideTips();
  void showTipAt(engine::Touch* touch);

  engine::Retained<CallbackHelper> _completion;
};
