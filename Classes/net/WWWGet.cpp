#include "net/WWWGet.h"

#include <sys/stat.h>

#include <cerrno>

#include "engine/base/Log.h"
#include "engine/net/CurlHandle.h"
#include "engine/net/PackageUnpacker.h"
#include "engine/services/TempFiles.h"
#include "libs/tolvask/common/utils/HttpURLConnection.h"
#include "net/WWWGetHelper.h"

namespace {

const char kTag[] = "WWWGet";

// Each downloader has its own temporary file, so two downloads into one folder never share it.
std::string newTempName() { return engine::TempFiles::nameFor(".wwwget", ".zip"); }

}  // namespace

WWWGet::WWWGet(const std::string& packageUrl, const std::string& storagePath)
    : _packageUrl(packageUrl), _tempName(newTempName()) {
  setStoragePath(storagePath);
  _helper = new Helper(this);
  _helper->release();  // the handle and the scheduler hold it
}

WWWGet::~WWWGet() {
  _stop = true;
  if (_thread.joinable()) _thread.join();
  _helper->stop();
}

void WWWGet::setStoragePath(const std::string& path) {
  _storagePath = path;
  if (!_storagePath.empty() && _storagePath.back() != '/') _storagePath += '/';
}

bool WWWGet::createDirectory(const std::string& path) {
  // The mode is set after the fact, so the process's file-creation mask never changes.
  if (mkdir(path.c_str(), 0755) == 0) return chmod(path.c_str(), 0755) == 0;
  struct stat st;
  return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void WWWGet::update() {
  if (_running || _packageUrl.empty() || _packageUrl.find(".zip") == std::string::npos) return;
  tolvask::HttpURLConnection::globalInit();
  CURL* handle = curl_easy_init();
  if (!handle) return;
  // The previous attempt's thread has marked itself done; collect it before starting the next.
  if (_thread.joinable()) _thread.join();
  _stop = false;
  _running = true;
  _thread = std::thread([this, handle] { downloadAndUnpack(handle); });
}

void WWWGet::downloadAndUnpack(CURL* handle) {
  // Temporaries left by a run killed mid-download or mid-unpack go before this one writes.
  engine::TempFiles::sweep(_storagePath, true);
  if (download(handle)) {
    // The package may not name its own temporary file.
    engine::PackageUnpacker unpacker(_storagePath, {_tempName});
    if (unpacker.unpack(tempFilePath(), _stop) == engine::PackageUnpacker::Result::Done) {
      _helper->post(Helper::kSuccess);
    } else {
      engine::Log::logf(engine::LogLevel::Warn, kTag, "package not unpacked: %s", unpacker.failure().c_str());
      _helper->post(Helper::kError, kUncompress);
    }
  }
  _running = false;
}

bool WWWGet::download(CURL* handle) {
  _file = std::fopen(tempFilePath().c_str(), "wb");
  if (!_file) {
    curl_easy_cleanup(handle);
    _helper->post(Helper::kError, kCreateFile);
    return false;
  }
  _received = 0;
  bool ok = curl_easy_setopt(handle, CURLOPT_URL, _packageUrl.c_str()) == CURLE_OK;
  // Package addresses come from the server: nothing but http and https.
  ok = ok && curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WWWGet::onData) == CURLE_OK;
  ok = ok && curl_easy_setopt(handle, CURLOPT_WRITEDATA, this) == CURLE_OK;
  ok = ok && curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  ok = ok && curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &WWWGet::onProgress) == CURLE_OK;
  ok = ok && curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this) == CURLE_OK;
  if (ok && _connectionTimeout > 0) {
    // A transfer that stalls as long as connecting may take fails too, so a silent server ends the attempt.
    long seconds = static_cast<long>(_connectionTimeout);
    ok = curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, seconds) == CURLE_OK;
    ok = ok && engine::CurlHandle::failWhenStalled(handle, seconds);
  }
  CURLcode result = ok ? curl_easy_perform(handle) : CURLE_FAILED_INIT;
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(handle);
  bool closed = std::fclose(_file) == 0;
  _file = nullptr;
  // An error page is no package: nothing of it is unpacked.
  if (result != CURLE_OK || status >= 400 || !closed) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "package download failed: %s (status %ld)",
                      curl_easy_strerror(result), status);
    _helper->post(Helper::kError, kNetwork);
    return false;
  }
  return true;
}

std::size_t WWWGet::onData(char* data, std::size_t size, std::size_t count, void* self) {
  auto* w = static_cast<WWWGet*>(self);
  std::size_t n = size * count;
  if (w->_stop || w->_received + n > w->_maxPackageSize) return 0;  // aborts the transfer
  w->_received += n;
  return std::fwrite(data, 1, n, w->_file);
}

int WWWGet::onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto* w = static_cast<WWWGet*>(self);
  if (w->_stop) return 1;
  int percent = downloadTotal > 0 ? static_cast<int>(static_cast<double>(downloaded) / downloadTotal * 100) : 0;
  w->_helper->post(Helper::kProgress, percent);
  return 0;
}
