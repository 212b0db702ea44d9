/*
 * Fetches a version text and a zip package, unpacks the package into a storage folder and records
 * the version once that has succeeded. checkForUpdate() works on the main thread and keeps a
 * differing version for update(), which copies what the worker needs into a Job; the worker then
 * downloads, unpacks and reports. Both threads share the stop and busy flags, which are atomic.
 * Results go back as main-queue lambdas tied to the _alive token, so replacing the token cancels
 * those still waiting.
 */
#include "engine/net/PackageUpdater.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/net/CurlHandle.h"
#include "engine/net/PackageUnpacker.h"
#include "engine/scene/Stage.h"
#include "engine/services/Settings.h"
#include "engine/services/TempFiles.h"

namespace engine {
namespace {

// The engine's settings file and the game's database are never overwritten by a package.
const char* const kAlwaysProtected[] = {Settings::kFileName, "quenrill.db"};

// Version files often end in a line break: "1.2\n" becomes "1.2", and text of white space alone
// becomes empty. The casts are needed because isspace() is undefined for negative char values.
std::string trim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

struct VersionSink {
  std::string text;
  bool overCap = false;
  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<VersionSink*>(user);
    size_t n = size * count;
    if (s->text.size() + n > PackageUpdater::kMaxVersionBytes) {
      // Returning fewer bytes than were offered makes libcurl fail the transfer with a write
      // error; this flag lets the log name the real cause.
      s->overCap = true;
      return 0;
    }
    s->text.append(data, n);
    return n;
  }
};

// The download's file and progress, shared with libcurl's callbacks on the worker.
struct DownloadSink {
  int fd = -1;
  std::uint64_t written = 0;
  // Tells a disk failure from a stop or a package over the cap. write() returns 0 for all three
  // and libcurl reports them alike, but download() turns only this one into CreateFile.
  bool failedWrite = false;
  // Starts at -1 so that the first 0 percent is reported too.
  int lastPercent = -1;
  const std::atomic<bool>* stop = nullptr;
  std::function<void(int, double, double)> progress;

  static size_t write(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<DownloadSink*>(user);
    size_t n = size * count;
    if (s->stop->load() || s->written + n > PackageUpdater::kMaxPackageBytes) return 0;
    size_t done = 0;
    while (done < n) {
      ssize_t w = ::write(s->fd, data + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        s->failedWrite = true;
        return 0;
      }
      done += static_cast<size_t>(w);
    }
    s->written += n;
    return n;
  }

  static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* s = static_cast<DownloadSink*>(user);
    // A nonzero return aborts the transfer. libcurl calls this function even while no data
    // arrives, so a stop is noticed on a quiet connection, where write() would not run.
    if (s->stop->load()) return 1;
    // 512 of 2048 bytes give 25. An unknown total arrives as 0 and gives 0 percent. Only a changed
    // percentage is passed on, which keeps the main queue from filling with one report per call.
    int percent = total > 0 ? static_cast<int>(static_cast<double>(now) / static_cast<double>(total) * 100) : 0;
    if (percent != s->lastPercent) {
      s->lastPercent = percent;
      s->progress(percent, static_cast<double>(now), static_cast<double>(total));
    }
    return 0;
  }
};

std::atomic<int> gRunningUpdates{0};

// Updaters alive right now, so that App::shutdown can join their workers. Main thread.
std::set<PackageUpdater*>& liveUpdaters() {
  // Never deleted, so an updater destroyed during static destruction can still take itself out.
  static auto* updaters = new std::set<PackageUpdater*>();
  return *updaters;
}

}  // namespace

PackageUpdater::PackageUpdater(std::string packageUrl, std::string versionUrl, std::string storageDir)
    : _packageUrl(std::move(packageUrl)), _versionUrl(std::move(versionUrl)), _storageDir(std::move(storageDir)) {
  if (!_storageDir.empty() && _storageDir.back() != '/') _storageDir += '/';
  for (const char* name : kAlwaysProtected) _protected.emplace_back(name);
  // One hook serves all updaters through the live set; a hook for each would hold a pointer that
  // could outlive its updater.
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    App::shared().addShutdownHook([] {
      for (PackageUpdater* updater : liveUpdaters()) updater->stopWorker();
    });
  }
  liveUpdaters().insert(this);
}

PackageUpdater::~PackageUpdater() {
  liveUpdaters().erase(this);
  stopWorker();
}

void PackageUpdater::stopWorker() {
  _stop = true;
  // The join comes before the token is replaced because the worker reads _alive in report().
  // Whatever it posted up to its end carries the old token and lapses.
  if (_worker.joinable()) _worker.join();
  _alive = std::make_shared<int>(0);
}

void PackageUpdater::protect(const std::vector<std::string>& names) {
  _protected.insert(_protected.end(), names.begin(), names.end());
}

std::string PackageUpdater::storedVersion() const { return Settings::shared().getString(versionKey(), ""); }

bool PackageUpdater::fetchVersion(const std::string& url, int connectSeconds, std::string* version) {
  CurlHandle handle;
  if (!handle.valid()) return false;
  // The whole fetch stays within the time-out: the caller waits for it.
  handle.configure(url, connectSeconds, connectSeconds);
  VersionSink sink;
  curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &VersionSink::write);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &sink);
  CURLcode code = curl_easy_perform(handle.get());
  if (code != CURLE_OK) {
    Log::logf(LogLevel::Warn, "engine", "package version %s not fetched: %s", Log::redactUrl(url).c_str(),
              sink.overCap ? "version file too large" : handle.errorText(code).c_str());
    return false;
  }
  long status = handle.status();
  // Without this test the text of an error page would be taken for a version.
  if (status < 200 || status >= 300) {
    Log::logf(LogLevel::Warn, "engine", "package version %s not fetched: status %ld", Log::redactUrl(url).c_str(),
              status);
    return false;
  }
  *version = trim(sink.text);
  if (version->empty()) {
    Log::logf(LogLevel::Warn, "engine", "package version %s is empty", Log::redactUrl(url).c_str());
    return false;
  }
  return true;
}

bool PackageUpdater::checkForUpdate() {
  // Cleared first, so a failed check leaves no earlier answer for update() to act on.
  _newVersion.clear();
  std::string version;
  if (!fetchVersion(_versionUrl, _connectSeconds, &version)) {
    reportError(PackageError::Network);
    return false;
  }
  // Any difference counts and no order is implied: with "1.10" stored, a fetched "1.9" is an
  // update too.
  if (version == storedVersion()) {
    reportError(PackageError::NoNewVersion);
    return false;
  }
  _newVersion = version;
  return true;
}

void PackageUpdater::update() {
  if (_busy.load()) return;
  // A worker that has finished is still joinable, and assigning to a joinable std::thread ends the
  // program. The wait is short, since _busy is already false.
  if (_worker.joinable()) _worker.join();
  // The worker reads this copy, so setters and protect() called meanwhile affect only the next
  // update. The stored version is also read here, on the main thread.
  Job job;
  job.packageUrl = _packageUrl;
  job.versionUrl = _versionUrl;
  job.storageDir = _storageDir;
  job.version = _newVersion;
  job.stored = storedVersion();
  job.connectSeconds = _connectSeconds;
  job.protectedNames = _protected;
  // Raised before the thread starts, so a second update() right after this one returns at once.
  _busy = true;
  ++gRunningUpdates;
  _stop = false;
  _worker = std::thread([this, job = std::move(job)] {
    run(job);
    _busy = false;
    --gRunningUpdates;
  });
}

int PackageUpdater::runningUpdates() { return gRunningUpdates.load(); }

void PackageUpdater::report(std::function<void(PackageUpdater&)> fn) {
  // The lambda carries this weak token beside the pointer, as the updater may be gone by the time
  // the queue reaches it.
  std::weak_ptr<int> alive = _alive;
  MainQueue::post([this, alive, fn = std::move(fn)] {
    // Main thread: the updater is alive exactly while its token is.
    if (alive.lock()) fn(*this);
  });
}

void PackageUpdater::reportError(PackageError::Enum code) {
  report([code](PackageUpdater& u) {
    if (u._listener) u._listener->onError(code);
  });
}

void PackageUpdater::run(const Job& job) {
  std::string version = job.version;
  if (version.empty()) {
    // update() without a true check: the worker compares the versions itself.
    if (!fetchVersion(job.versionUrl, job.connectSeconds, &version)) return reportError(PackageError::Network);
    if (version == job.stored) return reportError(PackageError::NoNewVersion);
  }
  // Temporaries left by a run killed mid-download or mid-unpack go before this one adds its own.
  TempFiles::sweep(job.storageDir, true);
  std::string temp;
  int fd = TempFiles::create(job.storageDir + ".package", &temp, ".zip");
  if (fd < 0) {
    Log::logf(LogLevel::Warn, "engine", "package: temporary file in %s cannot be created", job.storageDir.c_str());
    return reportError(PackageError::CreateFile);
  }
  PackageError::Enum error = PackageError::Network;
  bool fetched = download(job, fd, &error);
  // close() runs whether or not the download worked, and a late write error it reports counts as
  // CreateFile. An error from the download itself is kept.
  if (::close(fd) != 0 && fetched) {
    fetched = false;
    error = PackageError::CreateFile;
  }
  // Tested before the error, because a stopped transfer fails as well and a stop is not reported
  // to the listener.
  if (_stop.load()) {
    ::unlink(temp.c_str());
    return;
  }
  if (!fetched) {
    ::unlink(temp.c_str());
    return reportError(error);
  }
  std::vector<std::string> protectedNames = job.protectedNames;
  // The archive lies in the folder being filled. Its path without the folder prefix joins the
  // protected names, so no entry can replace the package while it is being read.
  protectedNames.push_back(temp.substr(job.storageDir.size()));
  PackageUnpacker unpacker(job.storageDir, protectedNames);
  PackageUnpacker::Result result = unpacker.unpack(temp, _stop);
  ::unlink(temp.c_str());
  switch (result) {
    case PackageUnpacker::Result::Done:
      break;
    case PackageUnpacker::Result::Stopped:
      return;
    case PackageUnpacker::Result::WriteFailed:
      Log::logf(LogLevel::Warn, "engine", "package %s: %s", Log::redactUrl(job.packageUrl).c_str(),
                unpacker.failure().c_str());
      return reportError(PackageError::CreateFile);
    case PackageUnpacker::Result::Refused:
    case PackageUnpacker::Result::Broken:
      Log::logf(LogLevel::Warn, "engine", "package %s: %s", Log::redactUrl(job.packageUrl).c_str(),
                unpacker.failure().c_str());
      return reportError(PackageError::Uncompress);
  }
  // The version is stored only after the whole package is unpacked. After a failed run, or when
  // the updater goes before this report is delivered, the old version stays and the next check
  // offers the package again.
  report([version](PackageUpdater& u) {
    Settings& settings = Settings::shared();
    settings.setString(u.versionKey(), version);
    if (!settings.flush()) Log::write(LogLevel::Warn, "engine", "package version stored but not flushed");
    if (u._listener) u._listener->onSuccess();
  });
}

bool PackageUpdater::download(const Job& job, int fd, PackageError::Enum* error) {
  *error = PackageError::Network;
  CurlHandle handle;
  if (!handle.valid()) return false;
  // Packages may be large, so the whole transfer has no bound; one that stalls for the connection time-out
  // fails, so that a silent server does not hold the road for ever.
  handle.configure(job.packageUrl, job.connectSeconds, 0);
  handle.failWhenStalled(job.connectSeconds);
  DownloadSink sink;
  sink.fd = fd;
  sink.stop = &_stop;
  // Runs on the worker inside the transfer; the numbers are copied into the report, as the sink is
  // gone once download() returns.
  sink.progress = [this](int percent, double now, double total) {
    report([percent, now, total](PackageUpdater& u) {
      if (u._listener) u._listener->onProgress(percent, now, total);
    });
  };
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &DownloadSink::write);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  // libcurl leaves the progress function uncalled unless this option is turned off.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &DownloadSink::onProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
  CURLcode code = curl_easy_perform(h);
  std::string url = Log::redactUrl(job.packageUrl);
  if (code != CURLE_OK) {
    if (sink.failedWrite) *error = PackageError::CreateFile;
    // A transfer ended by the stop flag also lands here and is not logged as a failure.
    if (!_stop.load()) {
      Log::logf(LogLevel::Warn, "engine", "package %s not fetched: %s", url.c_str(),
                sink.failedWrite ? "temporary file not written" : handle.errorText(code).c_str());
    }
    return false;
  }
  long status = handle.status();
  if (status >= 400) {
    Log::logf(LogLevel::Warn, "engine", "package %s not fetched: status %ld", url.c_str(), status);
    return false;
  }
  return true;
}

}  // namespace engine
