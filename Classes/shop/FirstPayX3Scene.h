#pragma once

#include <map>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PayPrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"

// The first-purchase offers (scene 39): the recharge offers of types 201 to 204, one cell each, copied when the
// screen is made. Buying goes through the recharge screen.
class FirstPayX3Scene : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_FirstPayX3_New.ccbi";
  static constexpr int kOfferTypes[] = {201, 202, 203, 204};

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static FirstPayX3Scene* create();
  FirstPayX3Scene();
  bool init() override;
  // Fills each cell with the kept offer of its tag's type; a tag without one shows an empty offer.
  void onEnter() override;

  void closeClicked(engine::Node* sender);
  void payClicked(engine::Node* sender);

  const std::map<int, PayPrototype>& offers() const { return _offers; }
  engine::Node* payCells() const { return _payCells; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::map<int, PayPrototype> _offers;  // by recharge type
  engine::Node* _payCells = nullptr;    // not retained: part of the layout tree
  LayoutMembers _members;
};

class FirstPayX3SceneLoader : public NodeLoader<FirstPayX3SceneLoader, FirstPayX3Scene, engine::LayerBuilder> {};
