#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "social/WorldMessage.h"

// One line of the world chat window: sender (green), text and how long ago.
class WorldChatCell : public engine::InputLayer,
                      public engine::MemberBinder,
                      public engine::LayoutLoaded,
                      public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/WorldMessageMenu_CheckMessageList.ccbi";

  // Null when the layout cannot be read.
  static WorldChatCell* make();
  static WorldChatCell* create();
  WorldChatCell();

  // Nothing for a null line.
  void setMsg(const WorldMessage* line);

  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _nameLabel = nullptr;
  engine::Node* _msgLabel = nullptr;
  engine::Node* _dateLabel = nullptr;
  LayoutMembers _members;
};

class WorldChatCellLoader : public NodeLoader<WorldChatCellLoader, WorldChatCell, engine::LayerBuilder> {};
