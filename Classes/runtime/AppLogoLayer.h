#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "runtime/EAppNameIndex.h"

// The edition logo: three logo nodes of which the one matching the application's title is shown.
class AppLogoLayer : public engine::InputLayer,
                     public engine::MemberBinder,
                     public engine::LayoutLoaded,
                     public HasLayoutMembers {
 public:
  static AppLogoLayer* create();
  bool init() override;
  AppLogoLayer();

  // Hides every bound logo, then shows the one at the index when it is bound.
  void setNameIndex(EAppNameIndex::Enum index);
  // The edition a title selects: plain substring tests, the simplified title first.
  static EAppNameIndex::Enum indexForAppName(const std::string& title);
  engine::Node* logoNode(int index) const { return index >= 0 && index < 3 ? _appLogoNodes[index] : nullptr; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _appLogoNodes[3] = {nullptr, nullptr, nullptr};  // not retained: live with the layout tree
  LayoutMembers _members;
};

class AppLogoLayerLoader : public NodeLoader<AppLogoLayerLoader, AppLogoLayer, engine::LayerBuilder> {};
