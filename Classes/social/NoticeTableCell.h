#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/NoticeItem.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"

namespace engine {
class MarkupLabel;
class TapItem;
}  // namespace engine
class NoticeModel;

// One row of the mailbox: a battle report with its revenge and observe buttons, or a mail opened by a tap.
// Texts from the server show literally in the rich-text message label.
class NoticeTableCell : public engine::InputLayer,
                        public engine::ActionBinder,
                        public engine::MemberBinder,
                        public engine::LayoutLoaded,
                        public HasLayoutMembers {
 public:
  static constexpr const char* kGameLayout = "CCBPublish/CCB/NoticeList_New.ccbi";
  static constexpr const char* kSystemLayout = "CCBPublish/CCB/NoticeList_System_new.ccbi";
  static constexpr int kReportType = 100;
  static constexpr int kOneDay = 86400;

  using ObserveCallback = std::function<void(int playerId)>;
  using CheckCallback = std::function<void(const NoticeItem&)>;

  // Null when the layout cannot be read.
  static NoticeTableCell* makeForGame();
  static NoticeTableCell* makeForSystem();
  static NoticeTableCell* create();
  NoticeTableCell();

  void updateUI(const NoticeItem& item, std::shared_ptr<NoticeModel> model);
  void setTitle(const std::string& text);
  // The text as it shows: escaped, so markup in it shows literally.
  void setMessage(const std::string& text);
  void setObserveCallback(ObserveCallback callback) { _observe = std::move(callback); }
  void setCheckMsgCallback(CheckCallback callback) { _check = std::move(callback); }
  const NoticeItem& item() const { return _item; }

  void revengeClicked(engine::Node* sender);
  void observeClick(engine::Node* sender);
  void checkMsgClicked(engine::Node* sender);

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  static NoticeTableCell* load(const char* layout);
  void revengeEnded();

  // Not retained: parts of the layout tree.
  engine::Node* _titleLabel = nullptr;
  engine::Node* _messageLabel = nullptr;
  engine::TapItem* _revengeButton = nullptr;
  engine::Node* _revengeLabel = nullptr;
  engine::Node* _time = nullptr;
  engine::Node* _daysBeforeLabel = nullptr;
  engine::Node* _daysBeforeNum = nullptr;
  engine::TapItem* _observeButton = nullptr;
  engine::Node* _observeLabel = nullptr;
  LayoutMembers _members;

  std::shared_ptr<NoticeModel> _model;
  NoticeItem _item;
  ObserveCallback _observe;
  CheckCallback _check;
};

class NoticeTableCellLoader : public NodeLoader<NoticeTableCellLoader, NoticeTableCell, engine::LayerBuilder> {};
