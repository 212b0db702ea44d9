#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"

// One fate row of a fate list: the fate's name and its sentence, dark green when active, black otherwise.
class HeroFormationFateMenuCellText : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Hero_Fate_DefaultList.ccbi";
  static constexpr engine::Rgb kActiveColor{0, 125, 0};

  static HeroFormationFateMenuCellText* create();
  HeroFormationFateMenuCellText();
  // The filled row, or null when the layout cannot be read; y grows by the row's height (40, the sentence's
  // height, then 20).
  static HeroFormationFateMenuCellText* make(const std::string& fateName, const std::string& sentence, bool active,
                                             float& y);

  engine::Node* fateName() const { return _fateName; }
  engine::Node* fateContent() const { return _fateContent; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _fateName = nullptr;  // not retained: parts of the layout tree
  engine::Node* _fateContent = nullptr;
  LayoutMembers _members;
};

class HeroFormationFateMenuCellTextLoader
    : public NodeLoader<HeroFormationFateMenuCellTextLoader, HeroFormationFateMenuCellText, engine::LayerBuilder> {};
