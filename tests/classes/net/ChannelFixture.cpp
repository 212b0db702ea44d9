#include "tests/classes/net/ChannelFixture.h"

#include <rapidjson/document.h>

#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "net/PlatformHelper.h"
#include "platform/JavaBridge.h"

NetworkSwitch::NetworkSwitch() {
  // The handler captures this, so it must be uninstalled before the switch is gone; the destructor
  // does that.
  platform::JavaBridge::shared().installStatic(
      kPlatformHelperClass, "isEnableNetwork", "()Z",
      [this](const platform::JavaArgs&) { return platform::JavaValue(_up.load()); });
}

NetworkSwitch::~NetworkSwitch() { platform::JavaBridge::shared().uninstallClass(kPlatformHelperClass); }

void loadChannelTexts() {
  rapidjson::Document doc;
  doc.Parse("{\"a\":{\"stringId\":\"msg_2\",\"zh\":\"网络连接失败\"}}");
  Singleton<L10NPrototype>::getSingleton()->loadFromJson(doc);
}

std::string describe(const std::string& prefix, JsonResponse* response) {
  if (!response) return prefix + " null";
  return prefix + " " + response->getType() + " " + std::to_string(response->getErrCode());
}

void ChannelEar::onReply(WebSocketDelegate*, JsonResponse* response) {
  events.push_back(describe("callback", response));
  data.push_back(response->getData());
  texts.push_back(response->getErrMsg());
}

void ChannelEar::onHeard(WebSocketDelegate*, JsonResponse* response) {
  events.push_back(describe("listen", response));
  // A close listener passes null, which adds an event but no data, so the two lists can differ in
  // length.
  if (response) data.push_back(response->getData());
}

JsonRequest* ChannelEar::request(const std::string& type, const Json::Value& data) {
  JsonRequest* request = JsonRequest::create();
  request->setType(type);
  if (!data.isNull()) request->setData(data);
  request->setCodec(1);
  request->setResponseCallback(this, &ChannelEar::onReply);
  return request;
}
