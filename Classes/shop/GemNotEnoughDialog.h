#pragma once

#include "engine/layout/LayerBuilder.h"
#include "engine/ui/TextLabel.h"
#include "runtime/ErrorDialog.h"
#include "runtime/NodeLoader.h"

// The not-enough-gems box: the price, the gems owned and the gems missing, with confirm and back buttons.
class GemNotEnoughDialog : public ErrorDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Tip_GemNotEnough.ccbi";

  static GemNotEnoughDialog* make();
  static GemNotEnoughDialog* make(int pay, int own);
  static GemNotEnoughDialog* create();
  GemNotEnoughDialog();

  void setPayGem(int pay, int own);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _gemMembers; }

 private:
  engine::TextLabel* _payGemLabel = nullptr;  // not retained: lives with the layout tree
  engine::TextLabel* _owneGemLabel = nullptr;
  engine::TextLabel* _needGemLabel = nullptr;
  LayoutMembers _gemMembers;
};

class GemNotEnoughDialogLoader : public NodeLoader<GemNotEnoughDialogLoader, GemNotEnoughDialog, engine::LayerBuilder> {
};
