#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/NinePatch.h"

// One announcement of the notice board: a title over its text on a background that takes their height. Its
// pictures hang below its origin, so a column of cells is placed from the top down.
class SystemNoticeTableCell : public engine::InputLayer,
                              public engine::ActionBinder,
                              public engine::MemberBinder,
                              public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/SystemNoticeList.ccbi";
  static constexpr float kPadding = 40;

  // Null when the layout cannot be read or its root is no cell.
  static SystemNoticeTableCell* make(const std::string& title, const std::string& text);
  static SystemNoticeTableCell* create();
  SystemNoticeTableCell();

  // The background's size.
  engine::Size getCellContentSize() const;
  // A layout member by its name; null for another name.
  engine::Node* boundMember(const std::string& name) const;

  TapHandler bindTap(engine::RefCounted*, const std::string&) override { return {}; }
  ButtonHandler bindButton(engine::RefCounted*, const std::string&) override { return {}; }
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::NinePatch* _bgSprite = nullptr;  // not retained: parts of the layout tree
  engine::Node* _contentLabel = nullptr;
  engine::Node* _titleLabel = nullptr;
  LayoutMembers _members;
};

class SystemNoticeTableCellLoader
    : public NodeLoader<SystemNoticeTableCellLoader, SystemNoticeTableCell, engine::LayerBuilder> {};
