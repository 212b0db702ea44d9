#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/base/RefCounted.h"

class WWWGetDelegateProtocol;

// Downloads one zip package into a folder and unpacks it there, on a thread of its own; progress, success
// and errors reach the delegate on the main thread, one per frame.
class WWWGet {
 public:
  enum ErrorCode {
    kCreateFile = 0,  // the temporary package file could not be created
    kNetwork = 1,     // the transfer failed (also an HTTP status of 400 or more)
    kUncompress = 2,  // the package could not be unpacked
  };
  class Helper;

  static constexpr std::size_t kDefaultMaxPackageSize = 64u << 20;

  WWWGet(const std::string& packageUrl, const std::string& storagePath);
  // Stops a running transfer and waits for the thread; undelivered messages are dropped.
  virtual ~WWWGet();
  WWWGet(const WWWGet&) = delete;
  WWWGet& operator=(const WWWGet&) = delete;

  void setPackageUrl(const std::string& url) { _packageUrl = url; }
  const std::string& getPackageUrl() const { return _packageUrl; }
  // A path that is not empty gets a trailing "/".
  void setStoragePath(const std::string& path);
  const std::string& getStoragePath() const { return _storagePath; }
  // Not owned; must outlive this downloader or be cleared first.
  void setDelegate(WWWGetDelegateProtocol* delegate) { _delegate = delegate; }
  WWWGetDelegateProtocol* getDelegate() const { return _delegate; }
  // Seconds; 0 leaves connecting to libcurl's default.
  void setConnectionTimeout(unsigned seconds) { _connectionTimeout = seconds; }
  unsigned getConnectionTimeout() const { return _connectionTimeout; }
  // A package past this many bytes fails as a transfer error.
  void setMaxPackageSize(std::size_t bytes) { _maxPackageSize = bytes; }

  // Starts a download, unless one runs or the address is empty or names no ".zip".
  virtual void update();
  bool isDownloading() const { return _running; }
  // This downloader's own temporary file, in the storage folder.
  std::string tempFilePath() const { return _storagePath + _tempName; }

  // Creates the folder with mode 0755; an existing folder counts as success.
  static bool createDirectory(const std::string& path);

 private:
  void downloadAndUnpack(CURL* handle);
  bool download(CURL* handle);
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);
  static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t);

  std::string _packageUrl;
  std::string _storagePath;
  std::string _tempName;
  unsigned _connectionTimeout = 0;
  std::size_t _maxPackageSize = kDefaultMaxPackageSize;
  WWWGetDelegateProtocol* _delegate = nullptr;
  engine::Retained<Helper> _helper;
  std::thread _thread;
  std::atomic<bool> _running{false};
  std::atomic<bool> _stop{false};
  // Download thread only, while it runs.
  std::FILE* _file = nullptr;
  std::size_t _received = 0;
};
