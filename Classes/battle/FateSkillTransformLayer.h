#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "battle/HeroEyeObject.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/TimelineListener.h"
#include "engine/scene/Node.h"

// The short overlay of a fate skill's first use: the fate's name and the portraits of the actor and its
// partners. When its timeline ends it hands control back through the stored callable.
class FateSkillTransformLayer : public engine::InputLayer,
                                public engine::MemberBinder,
                                public engine::LayoutLoaded,
                                public engine::TimelineListener,
                                public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/BattleFateName.ccbi";
  static constexpr const char* kTimeline = "start";
  static constexpr int kEyes = 5;

  static FateSkillTransformLayer* create();
  FateSkillTransformLayer();
  // Null when the layout cannot be read.
  static FateSkillTransformLayer* make();

  void setFatename(const std::string& text);
  // Eye 0 to 4 takes the texture (or the rarity) and shows; other indices are ignored.
  void setEyeTexture(int index, engine::Texture* texture);
  void setEyeRarity(int index, int rarity);
  // Needs a running parent. The callable runs once, with the overlay, when the timeline completes.
  void startAnimation(std::function<void(FateSkillTransformLayer*)> done);

  HeroEyeObject* eye(int index) const;

  void onEnter() override;
  void onExit() override;
  void onTimelineCompleted(const std::string& name) override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _fateNameLabel = nullptr;  // not retained: parts of the layout tree
  std::array<HeroEyeObject*, kEyes> _eyeObjects{};
  std::function<void(FateSkillTransformLayer*)> _done;
  LayoutMembers _members;
};

class FateSkillTransformLayerLoader
    : public NodeLoader<FateSkillTransformLayerLoader, FateSkillTransformLayer, engine::LayerBuilder> {};
