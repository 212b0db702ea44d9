#pragma once

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "data/NoticeItem.h"
#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"

// The mailbox's requests: the notice refresh and the revenge fight of a battle report. Held by shared pointer;
// a reply arriving after the last owner has gone is dropped.
class NoticeModel final : public GameHttpObjectDelegate {
 public:
  static constexpr const char* kRevenge = "Revenge";                                  // a BoxedInt: the number sent
  static constexpr const char* kRevengeFailed = "RevengeFailed";                      // a BoxedString: the text
  static constexpr const char* kRoleNoticesUpdateFailed = "RoleNoticesUpdateFailed";  // a BoxedString
  static constexpr const char* kNoticeTag = "notice";
  static constexpr const char* kRevengeTag = "revenge";
  static constexpr const char* kRevengeReason = "反击";
  static constexpr int kOutOfPvpEnergy = 18;

  static std::shared_ptr<NoticeModel> make();

  // "NoticeServlet" with an empty body: every notice of the role.
  void updateNotices();
  // "RecipeDebrisServlet" type 5 with the number as "roleId"; the player's level is kept to tell a level-up.
  void revenge(int number);
  // The player's notices, newest first; notices of one time keep the player object's order.
  std::vector<NoticeItem> getNoticeItems() const;

  // The reply of the last successful revenge; null before one.
  const Json::Value& revengeReply() const { return _revengeReply; }
  int levelAtRevenge() const { return _levelAtRevenge; }
  int revengeNumber() const { return _revengeNumber; }

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

 private:
  NoticeModel() = default;

  engine::Retained<GameHttpObject> _http;
  Json::Value _revengeReply;
  int _levelAtRevenge = 0;
  int _revengeNumber = 0;
};
