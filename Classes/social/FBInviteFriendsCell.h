#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// One Facebook friend of the invite grid: picture, shortened name and the selection mark.
class FBInviteFriendsCell : public engine::InputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/InviteFriends_cell.ccbi";
  static constexpr int kNameWidth = 14;

  static FBInviteFriendsCell* create();
  // Loads the cell and takes its picture, mark and name from the root's child tag 1; null when unreadable.
  static FBInviteFriendsCell* createLayer();

  // Only http and https addresses are fetched.
  void setFBPicture(const char* address);
  void setFBName(const char* name);
  void setSelected(bool selected);
  bool isSelected() const;
  engine::Node* nameLabel() const { return _name; }

 private:
  // Not retained: parts of the layout tree.
  engine::Sprite* _picture = nullptr;
  engine::Node* _mark = nullptr;
  engine::Node* _name = nullptr;
};

class FBInviteFriendsCellLoader
    : public NodeLoader<FBInviteFriendsCellLoader, FBInviteFriendsCell, engine::LayerBuilder> {};
