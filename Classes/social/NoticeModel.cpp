/*
 * Sends the notice refresh and the revenge request under different tags, and onRecv uses the tag
 * to route the reply. Good replies update the player object; revenge outcomes and a failed refresh
 * are posted as notifications, while a successful refresh posts nothing here.
 */
#include "social/NoticeModel.h"

#include <algorithm>

#include "base/GameNames.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "runtime/GameEventManager.h"

std::shared_ptr<NoticeModel> NoticeModel::make() {
  std::shared_ptr<NoticeModel> model(new NoticeModel());
  // Created after the shared pointer exists, because the HTTP object is given it as its delegate.
  model->_http = GameHttpObject::create(model);
  return model;
}

void NoticeModel::updateNotices() { _http->send(servlet::kNoticeServlet, kNoticeTag, ""); }

void NoticeModel::revenge(int number) {
  _revengeNumber = number;
  // Taken before sending, as a successful reply loads new player data in onRecv.
  _levelAtRevenge = User::Self()->level;
  _http->send(servlet::kRecipeDebrisServlet, kRevengeTag,
              "data={\"type\":5,\"roleId\":" + std::to_string(number) + "}");
}

std::vector<NoticeItem> NoticeModel::getNoticeItems() const {
  std::vector<NoticeItem> items = User::Self()->getNotices();
  std::stable_sort(items.begin(), items.end(),
                   [](const NoticeItem& a, const NoticeItem& b) { return a.createTime > b.createTime; });
  return items;
}

void NoticeModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  engine::Notifier& notifier = engine::Notifier::shared();
  if (tag == kNoticeTag) {
    if (code != 0)
      notifier.post(kRoleNoticesUpdateFailed, engine::BoxedString::create(desc));
    else if (reply.isObject() && reply.isMember("roleNotices"))
      User::Self()->updateRoleNotices(reply["roleNotices"]);
    return;
  }
  if (tag != kRevengeTag) return;
  if (code == 0) {
    GameEventManager::shared()->checkUserData(reply, kRevengeReason);
    User::Self()->LoadFromJson(reply);
    // Stored before the post, so a listener of kRevenge can read the reply and compare levels.
    _revengeReply = reply;
    notifier.post(kRevenge, engine::BoxedInt::create(_revengeNumber));
  } else if (code == kOutOfPvpEnergy) {
    notifier.post(notification::kOutOfPvpEnergy);
  } else {
    notifier.post(kRevengeFailed, engine::BoxedString::create(desc));
  }
}
