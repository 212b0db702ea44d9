#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"
#include "runtime/RatingStar.h"

// The dialog before a map is entered from outside the region map: name, description, drops, the stars of a
// campaign map or the tries left today, why the map is locked, and enter, sweep and back. Enter runs the
// dialog's completion.
class ConfirmMap : public DialogLayer,
                   public engine::ActionBinder,
                   public engine::MemberBinder,
                   public HasLayoutMembers {
 public:
  static constexpr const char* kPveLayout = "CCBPublish/CCB/ConfirmMap_Default.ccbi";
  static constexpr const char* kOtherLayout = "CCBPublish/CCB/ConfirmMap.ccbi";
  static constexpr int kPveSlots = 4;
  static constexpr int kOtherSlots = 8;
  static constexpr int kSweepStars = 3;

  static ConfirmMap* create();
  ConfirmMap();
  // Filled, not shown; null when the layout cannot be read.
  static ConfirmMap* make(int mapId);
  static ConfirmMap* makeForPve(int mapId);
  static ConfirmMap* makeForOther(int mapId);
  int mapId() const { return _mapId; }

  void backClicked(engine::Node* sender);
  void confirmClicked(engine::Node* sender);
  void sweepClicked(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  static ConfirmMap* load(const char* layout, int mapId, int slots);
  void fill(int slots);

  int _mapId = 0;
  engine::TextLabel* _name = nullptr;  // not retained: parts of the layout tree
  engine::TextLabel* _desc = nullptr;
  engine::Node* _iconHolder = nullptr;
  engine::TextLabel* _maxNum = nullptr;
  engine::TapItem* _confirmButton = nullptr;
  engine::TapItem* _sweepButton = nullptr;
  engine::Node* _error1 = nullptr;
  engine::Node* _error2 = nullptr;
  RatingStar* _stars = nullptr;
  engine::TextLabel* _bonusText = nullptr;
  engine::Node* _bonusGotLabel = nullptr;
  LayoutMembers _members;
};

class ConfirmMapBuilderLoader : public NodeLoader<ConfirmMapBuilderLoader, ConfirmMap, engine::LayerBuilder> {};
