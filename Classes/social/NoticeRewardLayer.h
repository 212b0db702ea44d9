#pragma once

#include <string>

#include "data/NoticeItem.h"
#include "engine/base/Geometry.h"
#include "engine/ui/CellSource.h"
#include "runtime/ConfirmDialog.h"

namespace engine {
class CellList;
class HttpResult;
class HttpService;
class TapItem;
}  // namespace engine

// One mail: its title, its text, its attachments in a horizontal list, the claim button while they wait and
// the received mark once taken. A claim posts the mail servlet itself; what was received shows as a queue of
// item dialogs and the dialog closes, while a refusal keeps it open to try again.
class NoticeRewardLayer : public ConfirmDialog, public engine::CellSource, public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Notice_Detiled.ccbi";
  static constexpr const char* kServlet = "NoticeServlet";
  static constexpr const char* kEventReason = "邮件";

  // Null when the layout cannot be read. The caller adds and shows it.
  static NoticeRewardLayer* make(const NoticeItem& item);
  static NoticeRewardLayer* create();
  NoticeRewardLayer();

  void setNoticeItem(const NoticeItem& item);
  const NoticeItem& noticeItem() const { return _item; }
  void rewardClicked(engine::Node* sender);
  void onRewardCompleted(engine::HttpService* client, const engine::HttpResult& response);
  engine::CellList* rewardList() const { return _rewardList.get(); }

  int cellCount(engine::CellList*) override { return static_cast<int>(_item.getRewardList().size()); }
  engine::Size cellSize(engine::CellList*) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewLayer = nullptr;
  engine::Node* _messageLabel = nullptr;
  engine::Node* _titleLabel = nullptr;
  engine::TapItem* _rewardMenuItem = nullptr;
  engine::Node* _rewardMenuLabel = nullptr;
  engine::Node* _rewardFlag = nullptr;
  LayoutMembers _members;

  engine::Retained<engine::CellList> _rewardList;
  NoticeItem _item;
};

class NoticeRewardLayerLoader : public NodeLoader<NoticeRewardLayerLoader, NoticeRewardLayer, engine::LayerBuilder> {};
