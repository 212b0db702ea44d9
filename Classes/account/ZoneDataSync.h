#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/net/PackageUpdater.h"
#include "engine/net/PackageUpdaterListener.h"
#include "net/JsonRequest.h"

class JsonResponse;
class WebSocketDelegate;

// What the synchronisation needs of the screen that runs it.
class ZoneDataSyncListener {
 public:
  virtual void showSyncProgress(const std::string& text) = 0;
  virtual void updateSyncProgress(const std::string& text, int percent) = 0;
  virtual void hideSyncProgress() = 0;
  // A step is done: the road goes on.
  virtual void resumeRoad() = 0;

 protected:
  ~ZoneDataSyncListener() = default;
};

// Brings the data files of the writable folder up to date before the tables load: the shared package from
// the resource address, then the chosen zone's tables over the channel, one request at a time, each stored
// with its version per zone so that a later round fetches only what changed. Each step returns whether the
// road may go on; an answer that finishes a step resumes the road. Main thread only.
class ZoneDataSync : public engine::RefCounted, public engine::PackageUpdaterListener {
 public:
  // Seconds the package updater may take to connect.
  static constexpr int kPackageTimeoutSeconds = 15;

  // Not owned; see detach().
  explicit ZoneDataSync(ZoneDataSyncListener* listener);
  ~ZoneDataSync() override;
  // The listener is gone: answers still arriving change nothing.
  void detach();

  // The zone the tables are for; 0 or less for none.
  void setZoneId(int zoneId) { _zoneId = zoneId; }
  int zoneId() const { return _zoneId; }
  // "3" for zone 3, "" without a zone.
  std::string zoneText() const;
  // The settings key of a chart's stored version, and its file in the writable folder.
  std::string versionKey(const std::string& chartName) const;
  std::string tablePath(const std::string& chartName) const;
  // Only letters, digits and "_" make a chart name that may become part of a file name.
  static bool isValidChartName(const std::string& chartName);

  // True when the package is current or the road may go on while the updater reports; false while an
  // update runs.
  bool downloadSharedAssets();
  // Asks the channel for the zone's table versions.
  void fetchZoneReslist();
  void onFetchZoneReslistCompleted(WebSocketDelegate* delegate, JsonResponse* response);
  // Sends the first table request of the queue.
  void downloadZoneRes();
  void onDownloadZoneResCompleted(WebSocketDelegate* delegate, JsonResponse* response, const std::string& key,
                                  const std::string& version, const std::string& chartName);

  void onProgress(int percent, double downloaded, double total) override;
  void onSuccess() override;
  void onError(engine::PackageError::Enum code) override;

  bool sharedAssetsDone = false;
  bool zoneResListFetched = false;
  std::deque<engine::Retained<JsonRequest>> zoneResQueue;
  int zoneResTotal = 0;
  std::unique_ptr<engine::PackageUpdater> assetsUpdater;

 private:
  JsonRequest* makeTableRequest(const std::string& chartName, const std::string& version);
  // The table round starts again at the version list: the flag, the queue and the count are reset.
  void failTableRound();
  void showMessage(const std::string& text);
  void resume();

  ZoneDataSyncListener* _listener;
  int _zoneId = 0;
  // The update check let the road go on: later steps of this round do not check again.
  bool _assetsChecked = false;
  // The table request whose reply is awaited; 0 for none.
  int _sentId = 0;
};
