/*
 * Fills the shared RuntimeLinks with functions that forward to the network, channel, analytics and
 * platform code, so users of the links need not know those classes. The functions look up their
 * objects when called, not when installed; channelKeys is different, since that instance is
 * fetched here.
 */
#include "account/ServiceLinks.h"

#include "account/ChannelHelper.h"
#include "account/DataEyeAnalyst.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "net/HttpHost.h"
#include "net/PlatformHelper.h"
#include "net/WebSocketDelegate.h"
#include "runtime/RuntimeLinks.h"

namespace {

// The cluster of the stored game data; -1 without game data.
long long platformClusterId() {
  const tolvask::PlatformData* data = tolvask::PlatformSdk::getData();
  if (!data || !data->gameData) return -1;
  const Json::Value& id = data->gameData->f_cluster_id;
  // An id that is not a 64-bit integer, such as a string, also gives -1.
  return id.isInt64() ? id.asInt64() : -1;
}

}  // namespace

void ServiceLinks::install() {
  RuntimeLinks& links = RuntimeLinks::shared();
  links.connectChannel = [] { WebSocketDelegate::share()->connect(); };
  links.sessionId = [] { return HttpHost::Host()->sessionId(); };
  links.servletUrl = [](const std::string& servlet) { return HttpHost::Host()->make(servlet, true); };
  links.serverTimeMs = [] { return static_cast<long long>(HttpHost::Host()->getServerTime()); };
  links.networkAvailable = [] { return isEnableNetwork(); };
  links.appName = [] { return getAppName(); };
  links.channelFlag = [] {
    const char* flag = ChannelHelper::getInstance()->channelFlag();
    // A null flag becomes an empty string, because constructing a std::string from a null pointer
    // is undefined.
    return std::string(flag ? flag : "");
  };
  links.channelKeys = ChannelHelper::getInstance();
  links.makeAnalyticsListener = []() -> GameEventListener* { return new DataEyeAnalyst(); };
  links.startTaskTimer = [] { tolvask::TaskThreadTimer::init(); };
  links.clusterId = platformClusterId;
}
