#pragma once

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "heroes/formation/FateParams.h"

// One hero's block of a fate list: its name and title over its fate rows, laid out downwards from the block's
// origin.
class HeroFormationFateMenuCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Hero_Fate_TeamList.ccbi";

  static HeroFormationFateMenuCell* create();
  HeroFormationFateMenuCell();
  // The filled block, or null when the layout cannot be read; blockHeight grows by the block's height (with
  // the header: 40 and each row's; without: the rows' less 30).
  static HeroFormationFateMenuCell* make(const std::string& title, const std::string& name,
                                         const std::vector<FateParams>& rows, float& blockHeight, bool showHeader);

  engine::Node* itemNode() const { return _itemNode; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _itemNode = nullptr;  // not retained: parts of the layout tree
  engine::Node* _name = nullptr;
  engine::Node* _title = nullptr;
  LayoutMembers _members;
};

class HeroFormationFateMenuCellLoader
    : public NodeLoader<HeroFormationFateMenuCellLoader, HeroFormationFateMenuCell, engine::LayerBuilder> {};
