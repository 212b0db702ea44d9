/*
 * Draws one chat row from a fixed set of nodes that init builds once and setData then hides, fills
 * and places for the row it is given. The message, its rendered text and the decision to show a
 * date come from ChatHelper, so the cell keeps no message of its own. Layout runs down from the
 * row's top edge: the date tag if there is one, then the bubble with the text on it. A tap on the
 * load-more label leaves through the delegate.
 */
#include "social/TextCell.h"

#include <algorithm>

#include "engine/ui/TapMenu.h"
#include "runtime/UIUtil.h"
#include "social/ChatHelper.h"
#include "social/Message.h"
#include "social/MessageModel.h"

namespace {

// The bubbles' cap insets as borders of their 60 x 40 images.
const engine::Insets kBubbleInsets{20, 32, 20, 4};
const engine::Insets kDateInsets{16, 16, 16, 16};
const engine::Size kDateSize(100, 26);
constexpr float kTopGap = 5;
constexpr float kTextInsetX = 20;
constexpr float kTextInsetY = 10;

}  // namespace

TextCell* TextCell::create() { return engine::makeAutoreleased<TextCell>(); }

bool TextCell::init() {
  if (!engine::ListCell::init()) return false;
  _ownBubble = engine::NinePatch::create(kOwnBubble, kBubbleInsets);
  _friendBubble = engine::NinePatch::create(kFriendBubble, kBubbleInsets);
  for (engine::NinePatch* bubble : {_ownBubble, _friendBubble}) addChild(bubble);
  _ownBubble->setAnchor(engine::Point(1, 1));
  _friendBubble->setAnchor(engine::Point(0, 1));
  _text = engine::Sprite::create();
  // Order 1 draws the text over the bubbles, which are added without an order; the date tag goes
  // above both at 2.
  addChild(_text, 1);

  engine::TextLabel* more = engine::TextLabel::create("加载更多...", "Helvetica", 30);
  _loadMore = engine::LabelTapItem::create(more, this, [this](engine::Node* sender) { onClickedGetMore(sender); });
  engine::TapMenu* menu = engine::TapMenu::create({_loadMore});
  menu->setPosition(engine::Point(0, 0));
  _loadMoreMenu = menu;
  addChild(menu);

  _dateTag = engine::NinePatch::create(kDateBackground, kDateInsets);
  // Just a starting size: setData fits the tag to its label.
  _dateTag->setPreferredSize(kDateSize);
  _dateTag->setAnchor(engine::Point(0.5f, 1));
  _dateLabel = engine::TextLabel::create("10月8号", "Helvetica", 22);
  _dateLabel->setAnchor(engine::Point(0.5f, 0.5f));
  _dateTag->addChild(_dateLabel);
  addChild(_dateTag, 2);
  return true;
}

void TextCell::setData(int index, float height) {
  setContentSize(engine::Size(kWidth, height));
  ChatHelper* chat = ChatHelper::share();
  // With 20 messages, rows 0 to 19 are messages and row 20 loads more; with none, row 0 does.
  const bool more = index == chat->messageSize();
  _loadMoreMenu->setVisible(more);
  _loadMore->setPosition(engine::Point(kWidth / 2, height / 2));
  const Message* message = more ? nullptr : chat->getMessage(index);
  // The same cell can be filled again, so all parts are hidden first. Otherwise a friend's message
  // could appear with the own bubble of an earlier row still showing.
  _ownBubble->setVisible(false);
  _friendBubble->setVisible(false);
  _dateTag->setVisible(false);
  _text->setVisible(false);
  if (!message) return;

  engine::Size textSize;
  engine::Texture* texture = chat->getTextureAndSize(index, textSize);
  if (texture) {
    _text->setTexture(texture);
    _text->setContentSize(textSize);
    _text->setVisible(true);
  }
  // For a 200 x 20 text in a row 110 high, top is 105 and the bubble 235 x 65 (20 + 35 is raised
  // to the minimum), with the text's top at 95. With a date, the tag takes 105 and the bubble
  // starts at 70.
  float top = height - kTopGap;
  if (chat->needSplit(index)) {
    _dateLabel->setText(UIUtil::getTimeIntervalOrDate(message->date));
    // Measured after setText, so the tag follows the new text with 10 points to spare at each
    // side.
    const engine::Size label = _dateLabel->contentSize();
    const engine::Size tag(label.width + 20, label.height + 8);
    _dateTag->setPreferredSize(tag);
    _dateTag->setPosition(engine::Point(kWidth / 2, height - kTopGap));
    _dateLabel->setPosition(engine::Point(tag.width / 2, tag.height / 2 + 1));
    _dateTag->setVisible(true);
    top -= kSplitHeight;
  }
  const bool own = message->fromId == MessageModel::share()->getOwnPlayerId();
  engine::NinePatch* bubble = own ? _ownBubble : _friendBubble;
  const engine::Size size(std::max(kMinBubbleWidth, textSize.width + kBubblePadding),
                          std::max(kMinBubbleHeight, textSize.height + kBubblePadding));
  bubble->setPreferredSize(size);
  bubble->setPosition(engine::Point(own ? kWidth : 0, top));
  bubble->setVisible(true);
  if (own) {
    _text->setAnchor(engine::Point(1, 1));
    _text->setPosition(engine::Point(kWidth - kTextInsetX, top - kTextInsetY));
  } else {
    _text->setAnchor(engine::Point(0, 1));
    _text->setPosition(engine::Point(kTextInsetX, top - kTextInsetY));
  }
}

void TextCell::onClickedGetMore(engine::Node*) {
  if (_delegate) _delegate->MenuHandler(kLoadMore, 0);
}
