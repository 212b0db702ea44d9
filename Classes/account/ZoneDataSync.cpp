/*
 * Brings the shared asset package and then the zone's data tables up to date in steps that the
 * listener's owner drives. A finished step calls resume, which tells the listener to go on and
 * call the next one. fetchZoneReslist compares the server's table versions with the stored ones
 * and queues a request for each outdated table; downloadZoneRes sends the front request, and its
 * reply saves the table and pops the queue. The queue, its total, _sentId and zoneResListFetched
 * describe one round and are reset together by failTableRound. After detach, late replies are
 * ignored.
 */
#include "account/ZoneDataSync.h"

#include <json/value.h>

#include <cstdio>

#include "account/ErrorCodeText.h"
#include "account/LoginNames.h"
#include "base/JsonFiles.h"
#include "data/L10NPrototype.h"
#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"

namespace {

const char kTag[] = "game";
const char kResourceError[] = "Error:CSQ_GetGameResource";

// The resource address of the platform's game data; empty without it.
std::string resourceBase() {
  tolvask::PlatformData* data = tolvask::PlatformSdk::getData();
  if (!data || !data->gameData || !data->gameData->f_res_url.isString()) return std::string();
  return data->gameData->f_res_url.asString();
}

const Json::Value& errorCodeOf(const Json::Value& data) {
  // The static null value gives the returned reference something lasting to point to. Reading it
  // yields code 0 and an empty description, so a reply without an errorCode object counts as
  // successful.
  static const Json::Value none;
  return data.isObject() && data["errorCode"].isObject() ? data["errorCode"] : none;
}

int codeOf(const Json::Value& errorCode) { return errorCode["code"].isInt() ? errorCode["code"].asInt() : 0; }

std::string descOf(const Json::Value& errorCode) {
  return errorCode["desc"].isString() ? errorCode["desc"].asString() : std::string();
}

std::string textOf(const Json::Value& element, const char* key) {
  return element.isObject() && element[key].isString() ? element[key].asString() : std::string();
}

// A null reply fails at once; otherwise the game manager judges the code and message of the
// channel.
bool channelReplyPasses(JsonResponse* response) {
  return response &&
         GameManager::sharedGameManager()->checkResponseCode(response->getErrCode(), response->getErrMsg(), nullptr);
}

}  // namespace

ZoneDataSync::ZoneDataSync(ZoneDataSyncListener* listener) : _listener(listener) {}

ZoneDataSync::~ZoneDataSync() { detach(); }

void ZoneDataSync::detach() {
  _listener = nullptr;
  // The updater can outlast the listener's interest and holds a pointer to this object, so the
  // pointer is cleared here and, through the destructor, before this object goes.
  if (assetsUpdater) assetsUpdater->setListener(nullptr);
}

std::string ZoneDataSync::zoneText() const { return _zoneId >= 1 ? std::to_string(_zoneId) : std::string(); }

std::string ZoneDataSync::versionKey(const std::string& chartName) const {
  // The zone is part of the key, so each zone keeps its own versions: chart Hero in zone 12 gives
  // the prefix followed by Hero12, and its file is Hero_12.json. A zone id below 1 adds no number.
  return login_setting::kTableVersionPrefix + chartName + zoneText();
}

std::string ZoneDataSync::tablePath(const std::string& chartName) const {
  return engine::Files::shared().writablePath() + chartName + "_" + zoneText() + ".json";
}

bool ZoneDataSync::isValidChartName(const std::string& chartName) {
  if (chartName.empty()) return false;
  for (char c : chartName)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

void ZoneDataSync::showMessage(const std::string& text) { GameManager::sharedGameManager()->showMessageBox(text); }

void ZoneDataSync::resume() {
  if (_listener) _listener->resumeRoad();
}

bool ZoneDataSync::downloadSharedAssets() {
  // True lets the caller go on at once; false means a download has begun and the caller must wait
  // for onSuccess or onError. Either flag keeps a repeated call from checking again.
  if (sharedAssetsDone || _assetsChecked) return true;
  GameEventManager::shared()->onSyncGameDataStart();
  if (!assetsUpdater) {
    const std::string base = resourceBase();
    assetsUpdater = std::make_unique<engine::PackageUpdater>(base + "/package.zip", base + "/version.txt",
                                                             engine::Files::shared().writablePath());
    assetsUpdater->setListener(this);
    assetsUpdater->setConnectTimeout(kPackageTimeoutSeconds);
  }
  if (_listener) _listener->showSyncProgress(localizedString(login_text::kSyncingPackage));
  if (assetsUpdater->checkForUpdate()) {
    assetsUpdater->update();
    return false;
  }
  // The updater reports no new version, or a version file it could not fetch, on a later frame.
  _assetsChecked = true;
  return true;
}

void ZoneDataSync::onProgress(int percent, double, double) {
  engine::Log::logf(engine::LogLevel::Debug, kTag, "package download %d%%", percent);
  if (_listener) _listener->updateSyncProgress(localizedString(login_text::kSyncingPackage), percent);
}

void ZoneDataSync::onSuccess() {
  engine::Log::write(engine::LogLevel::Info, kTag, "package updated");
  if (!_listener) return;
  // The updater is cut off before resume, so it reports nothing more to this object once the
  // package is done.
  assetsUpdater->setListener(nullptr);
  sharedAssetsDone = true;
  GameEventManager::shared()->onSyncGameDataEnd();
  resume();
}

void ZoneDataSync::onError(engine::PackageError::Enum code) {
  engine::Log::logf(engine::LogLevel::Info, kTag, "package update ended with code %d", static_cast<int>(code));
  if (!_listener) return;
  // No new version counts as done but does not resume: downloadSharedAssets had already returned
  // true, so the caller has gone on, and a second resume would run its steps twice.
  if (code == engine::PackageError::NoNewVersion) {
    sharedAssetsDone = true;
    GameEventManager::shared()->onSyncGameDataEnd();
    return;
  }
  _listener->hideSyncProgress();
  showMessage(
      localizedString(code == engine::PackageError::Network ? login_text::kNetworkFailed : login_text::kSyncFailed));
}

void ZoneDataSync::fetchZoneReslist() {
  zoneResTotal = 0;
  JsonRequest* request = JsonRequest::create();
  request->setType(login_message::kGetGameBaseInfo);
  request->setCodec(1);
  request->setResponseCallback(this, &ZoneDataSync::onFetchZoneReslistCompleted);
  WebSocketDelegate::share()->sendJsonRequest(request);
  GameEventManager::shared()->onSyncZoneDataStart();
}

void ZoneDataSync::onFetchZoneReslistCompleted(WebSocketDelegate*, JsonResponse* response) {
  if (!_listener) return;
  if (!channelReplyPasses(response)) {
    _listener->hideSyncProgress();
    return;
  }
  const Json::Value& data = response->getData();
  const Json::Value& error = errorCodeOf(data);
  // The check above covers the channel's own result; this one covers the error the game server
  // puts inside the data.
  if (codeOf(error) != 0) {
    char text[512];
    // snprintf cuts a long description so that the text and its ending zero fit in the 512 bytes.
    std::snprintf(text, sizeof text, "code:%d :%s", codeOf(error), descOf(error).c_str());
    showMessage(text);
    _listener->hideSyncProgress();
    return;
  }
  zoneResListFetched = true;
  const Json::Value& versions =
      data.isObject() && data["version"].isArray() ? data["version"] : Json::Value::nullSingleton();
  for (const Json::Value& element : versions) {
    const std::string chartName = textOf(element, "chartName");
    if (!isValidChartName(chartName)) {
      // The name would become part of a file name in the writable folder.
      engine::Log::write(engine::LogLevel::Warn, kTag, "zone table list names a chart that is no plain name");
      // Requests for earlier entries may already be queued and the list is marked as fetched; both
      // are undone so that no partial list is downloaded.
      failTableRound();
      showMessage(localizedString(login_text::kSyncFailed));
      return;
    }
    const std::string stored = engine::Settings::shared().getString(versionKey(chartName), login_setting::kNoVersion);
    const std::string official = textOf(element, "officialVersion");
    // Versions are compared as text for equality, not order: stored 5 against official 4 downloads
    // again. The kNoVersion test keeps a table that was never stored from being skipped, even if
    // the server sent that same text.
    if (stored != login_setting::kNoVersion && stored == official) continue;
    ++zoneResTotal;
    zoneResQueue.emplace_back(makeTableRequest(chartName, official));
  }
  if (!zoneResQueue.empty())
    _listener->showSyncProgress(localizedString(login_text::kSyncingZoneTables));
  else
    GameEventManager::shared()->onSyncZoneDataEnd();
  resume();
}

JsonRequest* ZoneDataSync::makeTableRequest(const std::string& chartName, const std::string& version) {
  JsonRequest* request = JsonRequest::create();
  request->setType(login_message::kGetGameResource);
  Json::Value data(Json::objectValue);
  data["chartName"] = chartName;
  request->setData(data);
  request->setCodec(1);
  // The reply may come after this object is gone, so the callback holds a weak reference and its
  // own copies of the names.
  engine::WeakRef<ZoneDataSync> self(this);
  const std::string key = versionKey(chartName);
  request->setResponseCallback([self, key, version, chartName](WebSocketDelegate* d, JsonResponse* r) {
    if (ZoneDataSync* sync = self.get()) sync->onDownloadZoneResCompleted(d, r, key, version, chartName);
  });
  return request;
}

void ZoneDataSync::downloadZoneRes() {
  // _sentId holds the id of the request in flight, so repeated calls while waiting do not send it
  // twice.
  if (zoneResQueue.empty() || zoneResQueue.front()->getId() == _sentId) return;  // its reply is awaited
  _sentId = zoneResQueue.front()->getId();
  WebSocketDelegate::share()->sendJsonRequest(zoneResQueue.front().get());
}

void ZoneDataSync::onDownloadZoneResCompleted(WebSocketDelegate*, JsonResponse* response, const std::string& key,
                                              const std::string& version, const std::string& chartName) {
  // Only the reply to the front request counts; one left over from a cleared round is dropped.
  if (!_listener || zoneResQueue.empty() || response->getRequest() != zoneResQueue.front().get()) return;
  _sentId = 0;
  if (!channelReplyPasses(response)) return failTableRound();
  const Json::Value& data = response->getData();
  if (!data.isObject()) {
    showMessage(kResourceError);
    return failTableRound();
  }
  const Json::Value& error = errorCodeOf(data);
  if (codeOf(error) != 0) {
    showMessage(errorCodeText(codeOf(error), descOf(error)));
    return failTableRound();
  }
  // A reply without its chart would mark a table current that was never written.
  if (!data.isMember(chartName)) {
    showMessage(kResourceError);
    return failTableRound();
  }
  if (!saveJsonFile(tablePath(chartName), data[chartName])) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "zone table %s not written", chartName.c_str());
    showMessage(localizedString(login_text::kSyncFailed));
    return failTableRound();
  }
  engine::Settings& settings = engine::Settings::shared();
  // The version is stored only after the file is written. The other way round, a failed write
  // would leave a version that makes the next comparison skip the table.
  settings.setString(key, version);
  settings.flush();
  zoneResQueue.pop_front();
  // The finished table is popped first so that it counts: with 4 tables and 3 left, done is 0.25
  // and the bar shows 25.
  const float done = static_cast<float>(zoneResTotal - static_cast<int>(zoneResQueue.size())) / zoneResTotal;
  _listener->updateSyncProgress(localizedString(login_text::kSyncingZoneTables), static_cast<int>(done * 100));
  if (zoneResQueue.empty()) {
    _listener->hideSyncProgress();
    GameEventManager::shared()->onSyncZoneDataEnd();
  }
  // This comes last because the listener may ask for the next table at once, and by now the queue
  // and _sentId are ready for it.
  resume();
}

void ZoneDataSync::failTableRound() {
  // The list has to be fetched anew after a failure. Tables saved earlier in the round are not
  // lost, since their stored versions let the next comparison skip them.
  zoneResListFetched = false;
  GameManager::sharedGameManager()->hideActivityIndicator();
  if (_listener) _listener->hideSyncProgress();
  zoneResQueue.clear();
  zoneResTotal = 0;
  _sentId = 0;
}
