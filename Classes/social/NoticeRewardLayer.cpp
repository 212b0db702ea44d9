/*
 * Shows one mail and claims its rewards. make loads the layout, during which the named nodes are
 * bound and onLayoutLoaded builds the horizontal list, and then passes the mail to setNoticeItem;
 * that order matters because the texts and the list need those nodes. The list asks back through
 * cellCount, cellSize and cellAt. A claim goes from rewardClicked to onRewardCompleted, which on
 * success loads the reply into the player object, queues the drops and removes the dialog.
 */
#include "social/NoticeRewardLayer.h"

#include "base/LoadCCB.h"
#include "base/MarkupLabelSwap.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/net/HttpResult.h"
#include "engine/ui/CellList.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/TapItem.h"
#include "net/ScreenServlet.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/SequentialUIPlayer.h"
#include "social/NoticeRewardCell.h"

namespace {

constexpr int kCellTag = 1;

GameManager* manager() { return GameManager::sharedGameManager(); }

void setShown(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

NoticeRewardLayer* NoticeRewardLayer::create() { return engine::makeAutoreleased<NoticeRewardLayer>(); }

NoticeRewardLayer::NoticeRewardLayer() {
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_messageLabel", &_messageLabel);
  _members.add("_titleLabel", &_titleLabel);
  _members.add("_rewardMenuItem", &_rewardMenuItem);
  _members.add("_rewardMenuLabel", &_rewardMenuLabel);
  _members.add("_rewardFlag", &_rewardFlag);
}

NoticeRewardLayer* NoticeRewardLayer::make(const NoticeItem& item) {
  auto* dialog =
      dynamic_cast<NoticeRewardLayer*>(loadCCB(kLayout, "NoticeRewardLayer", NoticeRewardLayerLoader::loader()));
  if (dialog) dialog->setNoticeItem(item);
  return dialog;
}

void NoticeRewardLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  if (_tableViewLayer) {
    // The layout's layer serves as a template: the list copies its size, anchor and position and
    // becomes its sibling, so it lies in the same place.
    engine::CellList* list = engine::CellList::create(this, _tableViewLayer->contentSize());
    if (list) {
      list->setDirection(engine::ScrollDirection::Horizontal);
      list->setFillOrder(engine::FillOrder::TopDown);
      list->setListener(this);
      list->setAnchor(_tableViewLayer->anchor());
      list->setPosition(_tableViewLayer->position());
      if (engine::Node* parent = _tableViewLayer->parent()) parent->addChild(list);
      _rewardList = list;
    }
  }
  // The pointer must follow the swap, since setNoticeItem later writes the escaped text through
  // it.
  _messageLabel = swapForMarkupLabel(_messageLabel);
  ConfirmDialog::onLayoutLoaded(node, builder);
}

void NoticeRewardLayer::setNoticeItem(const NoticeItem& item) {
  // Kept before the reload below, because the list callbacks read the attachments from _item.
  _item = item;
  // The mail's text comes from the server: shown literally, never as markup.
  setLabelText(_messageLabel, engine::MarkupLabel::escape(item.parm1));
  setLabelText(_titleLabel, item.getTitle());
  const bool reward = item.canReward();
  setShown(_rewardMenuItem, reward);
  setShown(_rewardMenuLabel, reward);
  if (reward && _rewardList) _rewardList->reloadData();
  setShown(_rewardFlag, item.hasBeenReward());
}

engine::Size NoticeRewardLayer::cellSize(engine::CellList*) {
  // Measured from a sample row and shared by later dialogs; an unreadable layout leaves it empty,
  // so the next call loads again.
  static engine::Size kept;
  if (kept.width <= 0 && kept.height <= 0)
    if (NoticeRewardCell* sample = NoticeRewardCell::make()) kept = sample->contentSize();
  return kept;
}

engine::ListCell* NoticeRewardLayer::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) {
    cell = engine::ListCell::create();
    if (NoticeRewardCell* row = NoticeRewardCell::make()) cell->addChild(row, 0, kCellTag);
  }
  const auto& rewards = _item.getRewardList();
  // Looked up by tag for new and reused cells alike; it is null if the row's layout could not be
  // read, and the cell then stays blank.
  auto* row = dynamic_cast<NoticeRewardCell*>(cell->childByTag(kCellTag));
  if (row && index >= 0 && index < static_cast<int>(rewards.size()))
    row->setContent(rewards[static_cast<std::size_t>(index)].first, rewards[static_cast<std::size_t>(index)].second);
  return cell;
}

void NoticeRewardLayer::rewardClicked(engine::Node*) {
  Json::Value request(Json::objectValue);
  request["type"] = 1;
  request["noticeId"] = _item.id;
  screen_servlet::post(
      kServlet, kServlet, screen_servlet::body(request), true, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { onRewardCompleted(client, response); });
  manager()->showActivityIndicator(this);
}

void NoticeRewardLayer::onRewardCompleted(engine::HttpService*, const engine::HttpResult& response) {
  // Holds a reference for the whole handler, because onComplete and removeFromParent may drop the
  // last other one while this method is still running.
  engine::Retained<NoticeRewardLayer> keep(this);
  // Comes before the early returns, so a failed claim does not leave the indicator on screen.
  manager()->hideActivityIndicator();
  Json::Value reply;
  if (!manager()->checkResponse(response) || !screen_servlet::read(response, reply)) return;
  if (screen_servlet::code(reply) != 0) {
    manager()->showMessageBox(screen_servlet::desc(reply));
    return;
  }
  GameEventManager::shared()->checkUserData(reply, kEventReason);
  User::Self()->LoadFromJson(reply);
  if (reply.isMember("drop")) {
    PvEServerResponse::ItemList items = PvEServerResponse(reply).getItemsFromJson(reply["drop"], true);
    if (!items.empty() && parent()) {
      // The queue hangs on the parent, not on this dialog, which is removed below. Without a
      // parent the drops are still loaded into the player object but not shown.
      auto* queue = new SequentialUIPlayer(parent(), nullptr);
      for (const auto& [item, count] : items)
        if (ConfirmDialog* dropped = DroppedItemConfirmDialog::create(item, count)) queue->add(dropped);
      queue->show(0);
    }
  }
  onComplete();
  removeFromParent(true);
}

engine::ActionBinder::TapHandler NoticeRewardLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "rewardClicked")
    return [this](engine::Node* sender) { rewardClicked(sender); };
  return ConfirmDialog::bindTap(target, name);
}

bool NoticeRewardLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Own names are tried first; the others go on to the base dialog, so its nodes still get bound.
  if (target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node)) return true;
  return ConfirmDialog::bindMember(target, name, node);
}
