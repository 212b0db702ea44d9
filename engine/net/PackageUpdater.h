#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/PackageUpdaterListener.h"

namespace engine {

// Brings a zip package up to date in a storage folder: compares the version file with the version stored after
// the last success, downloads the package on a worker and unpacks it. Reports reach the listener through the
// main queue, after the call that caused them has returned. Main thread, except its own worker.
class PackageUpdater {
 public:
  static constexpr std::size_t kMaxVersionBytes = 4096;
  static constexpr std::uint64_t kMaxPackageBytes = 512ull * 1024 * 1024;

  PackageUpdater(std::string packageUrl, std::string versionUrl, std::string storageDir);
  // Raises the stop flag, joins the worker and drops reports not delivered yet.
  ~PackageUpdater();
  PackageUpdater(const PackageUpdater&) = delete;
  PackageUpdater& operator=(const PackageUpdater&) = delete;

  void setListener(PackageUpdaterListener* listener) { _listener = listener; }  // not owned
  void setConnectTimeout(int seconds) { _connectSeconds = seconds < 0 ? 0 : seconds; }
  int connectTimeout() const { return _connectSeconds; }
  // Entry names never written, besides the settings file and the game's database.
  void protect(const std::vector<std::string>& names);

  // Synchronous: fetches the version file. True when it names a version other than the stored one; when false,
  // onError(NoNewVersion) or onError(Network) follows at a later step.
  bool checkForUpdate();
  // Downloads and unpacks on the worker; nothing happens while an update runs.
  void update();
  bool updating() const { return _busy.load(); }
  // Updates running right now on any updater of the process (any thread).
  static int runningUpdates();

  // The version stored after the last successful update ("" before the first).
  std::string storedVersion() const;
  // The settings key holding it.
  std::string versionKey() const { return "engine.package." + _versionUrl; }
  const std::string& storageDir() const { return _storageDir; }

 private:
  struct Job {
    std::string packageUrl;
    std::string versionUrl;
    std::string storageDir;
    std::string version;  // empty: the worker fetches it
    std::string stored;
    int connectSeconds = 0;
    std::vector<std::string> protectedNames;
  };

  // Raises the stop flag, joins the worker and drops pending reports (destruction and App::shutdown).
  void stopWorker();
  static bool fetchVersion(const std::string& url, int connectSeconds, std::string* version);
  void run(const Job& job);
  bool download(const Job& job, int fd, PackageError::Enum* error);
  void report(std::function<void(PackageUpdater&)> fn);
  void reportError(PackageError::Enum code);

  std::string _packageUrl;
  std::string _versionUrl;
  std::string _storageDir;
  int _connectSeconds = 15;
  std::vector<std::string> _protected;
  PackageUpdaterListener* _listener = nullptr;
  std::string _newVersion;  // set by a true check

  std::atomic<bool> _stop{false};
  std::atomic<bool> _busy{false};
  std::thread _worker;
  // Reports are delivered only while this lives.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace engine
