#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"

// One banner notice in the world chat window.
class WorldNoticeCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/WorldMessageMenu_NoticeCell.ccbi";

  // Null when the layout cannot be read.
  static WorldNoticeCell* make();
  static WorldNoticeCell* create();
  WorldNoticeCell();

  void setMsg(const std::string& text);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Node* _msgLabel = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class WorldNoticeCellLoader : public NodeLoader<WorldNoticeCellLoader, WorldNoticeCell, engine::LayerBuilder> {};
