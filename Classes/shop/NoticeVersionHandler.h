#pragma once

#include "engine/base/RefCounted.h"
#include "engine/net/HttpResult.h"

namespace engine {
class HttpService;
}

// Reads the activity pictures' configuration for one activity and posts "OnFeatchActivityVersion" with that
// activity's "package" and "version" (empty when absent); a failed transfer or a body that is not a JSON object
// posts nothing.
class NoticeVersionHandler : public engine::RefCounted {
 public:
  static NoticeVersionHandler* create(int activityId);
  void onHttpRequestCompleted(engine::HttpService* service, const engine::HttpResult& result);

 private:
  explicit NoticeVersionHandler(int activityId) : _activityId(activityId) {}
  int _activityId;
};
