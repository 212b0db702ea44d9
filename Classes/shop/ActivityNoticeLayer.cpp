/*
 * Shows the promotional picture of an activity, downloading it only when the server names a
 * version other than the stored one. The flow starts in make(), which loads the layout and calls
 * featchConfig(); that listens for the version notification and sends the request. The
 * notification leads through onVersion() to loadPicture(), which either shows the picture already
 * on disk or starts a WWWGet that ends in onSuccess() or onError(). The address, cluster, package
 * and version kept in the members tie these asynchronous steps together, and closeClicked() ends
 * both the listening and the download.
 */
#include "shop/ActivityNoticeLayer.h"

#include <cstdio>
#include <map>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "engine/base/Log.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpService.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "engine/services/Settings.h"
#include "engine/ui/Sprite.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "runtime/DialogClosing.h"
#include "shop/NoticeVersionHandler.h"

namespace {

constexpr const char* kLogTag = "notice";

// The resource address and cluster of the platform's game data: "" and 0 without it.
std::string resourceAddress() {
  tolvask::PlatformData* data = tolvask::PlatformSdk::getData();
  if (!data || !data->gameData) return {};
  return tolvask::JSONObject::readString(data->gameData->f_websit);
}

int resourceCluster() {
  tolvask::PlatformData* data = tolvask::PlatformSdk::getData();
  if (!data || !data->gameData) return 0;
  return tolvask::JSONObject::readInt(data->gameData->f_cluster_id);
}

bool isWebAddress(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

ActivityNoticeLayer* ActivityNoticeLayer::create() { return engine::makeAutoreleased<ActivityNoticeLayer>(); }

ActivityNoticeLayer* ActivityNoticeLayer::make(int activityId) {
  auto* layer =
      dynamic_cast<ActivityNoticeLayer*>(loadCCB(kLayout, "ActivityNoticeLayer", ActivityNoticeLayerLoader::loader()));
  if (layer) layer->featchConfig(activityId);
  return layer;
}

// bindMember() looks the layout's node name up in this table and stores the node through the
// registered pointer.
ActivityNoticeLayer::ActivityNoticeLayer() { _ownMembers.add("_tableViewLayer", &_tableViewLayer); }

// The observer added in featchConfig() captures a raw this, so it must be gone before the layer
// is.
ActivityNoticeLayer::~ActivityNoticeLayer() { engine::Notifier::shared().removeAll(this); }

// Path separators are outside the allowed set, so the name cannot lead into another folder.
// "spring_2.zip" passes; "a/b.zip" fails on the slash, and "a..b" fails on the double dot even
// though it has no separator.
bool ActivityNoticeLayer::isPlainFileName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

void ActivityNoticeLayer::featchConfig(int activityId) {
  // Returns before the spinner and the observer, so such an id leaves the layer as it was.
  if (activityId <= 0) return;
  _activityId = activityId;
  // Kept in members because loadPicture() builds the package's address from the same values after
  // the reply has come in.
  _baseAddress = resourceAddress();
  _clusterId = resourceCluster();
  _writablePath = engine::Files::shared().writablePath();
  showSpinner();
  // Registered before the request is sent, so that the notification finds its listener.
  engine::Notifier::shared().observe(this, notification::kOnFeatchActivityVersion,
                                     [this](engine::RefCounted* payload) { onVersion(payload); });
  if (!isWebAddress(_baseAddress)) {
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "activity %d: the resource address is not http or https",
                      activityId);
    return;
  }
  char url[1024];
  std::snprintf(url, sizeof url, "%s/cluster_%d/activity_config.json", _baseAddress.c_str(), _clusterId);
  engine::Retained<NoticeVersionHandler> handler(NoticeVersionHandler::create(activityId));
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(url);
  call->setMethod(engine::HttpMethod::Get);
  call->addHeader("Accept-Encoding: gzip");
  call->setTag("activity");
  // The callback captures the handler, not the layer: the Retained copy keeps the handler alive as
  // long as the callback exists, and the layer may close while the request is still running. The
  // answer reaches the layer only as a notification.
  call->setCallback(handler.get(), [handler](engine::HttpService* service, const engine::HttpResult& result) {
    handler->onHttpRequestCompleted(service, result);
  });
  engine::HttpService::shared().send(call);
}

void ActivityNoticeLayer::onVersion(engine::RefCounted* payload) {
  // A null payload or one of another type gives null here and ends the wait without a picture.
  auto* entries = dynamic_cast<engine::BoxedStringMap*>(payload);
  if (!entries) {
    hideSpinner();
    return;
  }
  const auto& map = entries->value();
  // A missing key reads as an empty string, so an incomplete entry goes through the checks of
  // loadPicture() like any other. The lambda returns copies, and map only refers into the payload.
  auto text = [&map](const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
  };
  loadPicture(text("package"), text("version"));
}

// Cluster 3, activity 12 and package "spring.zip" give "3_12_spring.zip", so the same activity on
// another cluster has its own stored version. It reads _package, which must be set first.
std::string ActivityNoticeLayer::settingKey() const {
  return std::to_string(_clusterId) + "_" + std::to_string(_activityId) + "_" + _package;
}

void ActivityNoticeLayer::loadPicture(const std::string& package, const std::string& version) {
  // A name from the server becomes a path in the writable folder: only a plain file name may.
  if (!package.empty() && !isPlainFileName(package)) {
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "activity %d: package \"%s\" is not a plain file name; ignored",
                      _activityId, package.c_str());
    hideSpinner();
    return;
  }
  // Set before settingKey() is called below; onSuccess() also uses both, once the download has
  // finished.
  _package = package;
  _version = version;
  // Only the last extension is cut: "spring.v2.zip" has the base "spring.v2", so the picture is
  // "spring.v2.png" in the writable folder and the download is "spring.v2.zip". A name such as
  // ".zip" leaves an empty base and is turned away further down.
  const std::string::size_type dot = package.rfind('.');
  const std::string base = dot == std::string::npos ? package : package.substr(0, dot);
  _pictureFile = _writablePath + base + ".png";
  // Tests for equality, not for a newer version, so going back to an earlier version on the server
  // also causes a download.
  if (engine::Settings::shared().getString(settingKey()) == version) {
    showPicture();
    hideSpinner();
    return;
  }
  // _download stays set after it ends and is cleared only by closeClicked(), so a repeated
  // notification does not start a second one.
  if (_download) return;
  if (base.empty() || !isWebAddress(_baseAddress)) {
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "activity %d: no package to download", _activityId);
    hideSpinner();
    return;
  }
  char url[1024];
  std::snprintf(url, sizeof url, "%s/cluster_%d/%s.zip", _baseAddress.c_str(), _clusterId, base.c_str());
  _download = std::make_unique<WWWGet>(url, _writablePath);
  // The delegate is set before update(), so that results have a receiver.
  _download->setDelegate(this);
  _download->update();
}

// The version is stored only here, after success. A failed download leaves the old value, and the
// next opening compares against that again.
void ActivityNoticeLayer::onSuccess() {
  engine::Settings& settings = engine::Settings::shared();
  settings.setString(settingKey(), _version);
  settings.flush();
  showPicture();
  hideSpinner();
}

void ActivityNoticeLayer::onError(WWWGet::ErrorCode code) {
  engine::Log::logf(engine::LogLevel::Warn, kLogTag, "activity %d: the picture package failed (%d)", _activityId,
                    static_cast<int>(code));
  hideSpinner();
}

void ActivityNoticeLayer::onProgress(int) {}

// Puts the picture beside _tableViewLayer, under the same parent and with its position, size and
// anchor, so the layout decides where it appears. Once _picture is set, further calls do nothing;
// a missing or unreadable file adds no picture.
void ActivityNoticeLayer::showPicture() {
  if (!_tableViewLayer || !_tableViewLayer->parent() || _picture) return;
  engine::Sprite* sprite =
      engine::Files::shared().exists(_pictureFile) ? engine::Sprite::create(_pictureFile) : nullptr;
  if (!sprite) return;
  sprite->setPosition(_tableViewLayer->position());
  sprite->setContentSize(_tableViewLayer->contentSize());
  sprite->setAnchor(_tableViewLayer->anchor());
  _tableViewLayer->parent()->addChild(sprite);
  _picture = sprite;
}

// The spinner is loaded on first use and afterwards only shown or hidden. If its layout cannot be
// loaded, the layer works without one.
void ActivityNoticeLayer::showSpinner() {
  if (!_spinner) {
    _spinner = loadCCB(kSpinnerLayout);
    if (_spinner) addChild(_spinner);
  }
  if (_spinner) _spinner->setVisible(true);
}

void ActivityNoticeLayer::hideSpinner() {
  if (_spinner) _spinner->setVisible(false);
}

void ActivityNoticeLayer::closeClicked(engine::Node*) {
  // Removed first: with _download cleared below, a late version notification could otherwise start
  // a new download on a closed dialog.
  engine::Notifier::shared().removeAll(this);
  scheduleOnceAndRelease(_onComplete);
  _download.reset();
}

// The own "closeClicked" is matched before the base class is asked, so it takes precedence; other
// names go to ConfirmDialog.
engine::ActionBinder::TapHandler ActivityNoticeLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "closeClicked")
    return [this](engine::Node* sender) { closeClicked(sender); };
  return ConfirmDialog::bindTap(target, name);
}

bool ActivityNoticeLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Names that are not in the own table fall through to the base dialog's members.
  if (target == static_cast<engine::RefCounted*>(this) && _ownMembers.bind(name, node)) return true;
  return ConfirmDialog::bindMember(target, name, node);
}
