#pragma once

#include "engine/ui/LabelTapItem.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "social/MenuDelegate.h"

// One row of the private chat: a message as a speech bubble (blue on the right for the player's own, grey on
// the left for the friend's) under an optional date tag, or the load-more row above the oldest message.
class TextCell : public engine::ListCell {
 public:
  static constexpr float kWidth = 549;
  static constexpr float kSplitHeight = 35;
  static constexpr float kMinBubbleWidth = 50;
  static constexpr float kMinBubbleHeight = 65;
  static constexpr float kBubblePadding = 35;
  static constexpr int kLoadMore = 3;  // the chat screen's action for the next page
  static constexpr const char* kOwnBubble = "Images/pop_comment_blue.png";
  static constexpr const char* kFriendBubble = "Images/pop_comment_gray.png";
  static constexpr const char* kDateBackground = "Images/info_numBg.png";

  static TextCell* create();
  bool init() override;

  // Row i of the open conversation (the load-more row when i is the number of messages), height points tall.
  void setData(int index, float height);
  void onClickedGetMore(engine::Node* sender);
  void setMenuDelegate(MenuDelegate* delegate) { _delegate = delegate; }  // not retained: the screen

  engine::NinePatch* ownBubble() const { return _ownBubble; }
  engine::NinePatch* friendBubble() const { return _friendBubble; }
  engine::NinePatch* dateTag() const { return _dateTag; }
  engine::Node* loadMore() const { return _loadMore; }
  engine::Sprite* text() const { return _text; }

 private:
  // Not retained: children of the cell.
  engine::Sprite* _text = nullptr;
  engine::NinePatch* _ownBubble = nullptr;
  engine::NinePatch* _friendBubble = nullptr;
  engine::Node* _loadMoreMenu = nullptr;
  engine::LabelTapItem* _loadMore = nullptr;
  engine::NinePatch* _dateTag = nullptr;
  engine::TextLabel* _dateLabel = nullptr;
  MenuDelegate* _delegate = nullptr;
};
