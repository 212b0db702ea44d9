#pragma once

#include <cstdint>
#include <memory>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/NoticeItem.h"
#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "social/ENoticeCategory.h"
#include "social/GameMessageDataSource.h"
#include "social/SystemMessageDataSource.h"

namespace engine {
class CellList;
class TapMenu;
}  // namespace engine
class JsonResponse;
class NoticeModel;
class UserModel;
class WebSocketDelegate;

// The mailbox (scene 19): battle reports in one tab, with revenge and a look at the attacker's lineup, and mails
// in the other, opened in the mail dialog. Opening a tab marks its notices read.
class NoticeScene : public engine::InputLayer,
                    public engine::ActionBinder,
                    public engine::MemberBinder,
                    public engine::LayoutLoaded,
                    public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/NoticeMenu_New.ccbi";

  // A new scene holding the screen, never null.
  static engine::Scene* scene();
  static NoticeScene* create();
  NoticeScene();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void switchCategory(ENoticeCategory::Enum category);
  void updateCategoryMenu(ENoticeCategory::Enum category);
  // The tabs' rows from the player's notices, newest first; the lists are not reloaded.
  void updateNotice();
  void update(float dt);
  void onObserveTarget(int playerId);
  void onCheckMsgDetails(const NoticeItem& item);
  void sendLookRequestUseMoney();
  void sendLookRequestUseProp();
  void enterBattle(bool replaying);
  void onBattleEnd(bool won);
  void popItemsUI();

  void onRoleNoticesUpdated();
  void onRevenge(int number);
  void onRevengeFailed(const std::string& text);
  void onOutOfPvpEnergy();
  void ReceiveLookResponse(WebSocketDelegate* channel, JsonResponse* response);
  void ReceiveRoleInfo(WebSocketDelegate* channel, JsonResponse* response);

  ENoticeCategory::Enum category() const { return _category; }
  engine::CellList* list(ENoticeCategory::Enum category) const;
  const std::shared_ptr<NoticeModel>& noticeModel() const { return _noticeModel; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void categoryClicked(engine::Node* sender);
  void sendLookRequest(int type);
  engine::Node* host();

  // Not retained: parts of the layout tree.
  engine::Node* _tableViewLayer = nullptr;
  engine::TapMenu* _categoryMenu = nullptr;
  engine::Node* _gameNoticeBadge = nullptr;
  engine::Node* _sysNoticeBadge = nullptr;
  LayoutMembers _members;

  engine::Retained<engine::CellList> _gameList;
  engine::Retained<engine::CellList> _systemList;
  std::shared_ptr<UserModel> _userModel;
  std::shared_ptr<NoticeModel> _noticeModel;
  int _revengeNumber = 0;
  std::int64_t _observedId = 0;
  ENoticeCategory::Enum _category = ENoticeCategory::Game;
  GameMessageDataSource _gameSource;
  SystemMessageDataSource _systemSource;
};

class NoticeSceneLoader : public NodeLoader<NoticeSceneLoader, NoticeScene, engine::LayerBuilder> {};
