#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ScrollArea.h"
#include "runtime/DialogLayer.h"

// The tower's rules dialog: the rules text in a scroll view, its top shown first.
class GAHelpLayer : public DialogLayer,
                    public engine::MemberBinder,
                    public engine::ActionBinder,
                    public HasLayoutMembers {
 public:
  // Found through the search paths.
  static constexpr const char* kLayout = "Activity_CrusadeMenu_Detailed.ccbi";

  // Null when the layout's root is not this dialog.
  static GAHelpLayer* make();
  static GAHelpLayer* create();
  GAHelpLayer();

  void confirmClicked(engine::Node* sender);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::ScrollArea* _scrollViewNode = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class GAHelpLayerLoader : public NodeLoader<GAHelpLayerLoader, GAHelpLayer, engine::LayerBuilder> {};
