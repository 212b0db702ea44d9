#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"

namespace tolvask {

class HttpRequest;
struct HttpResponse;

using HttpCompletion = std::function<void(HttpRequest*, HttpResponse*)>;
using HttpSelector = void (engine::RefCounted::*)(HttpRequest*, HttpResponse*);
using HttpProgressListener = std::function<void(HttpRequest*)>;
using HttpProgressSelector = void (engine::RefCounted::*)(HttpRequest*);

// What a caller asks of one transfer. Owned by its HttpTask once handed over.
class HttpRequest {
 public:
  enum Method { Get = 0, Post = 1, Put = 2, Delete = 3, Unknown = 4 };
  static constexpr std::size_t kDefaultMaxBodySize = 32u << 20;

  int method() const { return _method; }
  void setMethod(int method) { _method = method; }
  const std::string& address() const { return _address; }
  void setAddress(std::string address) { _address = std::move(address); }
  // Request data for POST and PUT.
  const std::string& body() const { return _body; }
  void setBody(std::string body) { _body = std::move(body); }
  void setBody(const void* data, std::size_t size);
  // Header lines "Name: value".
  const std::vector<std::string>& headers() const { return _headers; }
  void addHeader(std::string line) { _headers.push_back(std::move(line)); }
  void setHeaders(std::vector<std::string> lines) { _headers = std::move(lines); }
  // Seconds.
  int connectTimeout() const { return _connectTimeout; }
  void setConnectTimeout(int seconds) { _connectTimeout = seconds; }
  int timeout() const { return _timeout; }
  void setTimeout(int seconds) { _timeout = seconds; }
  // A reply body past this many bytes fails the transfer.
  std::size_t maxBodySize() const { return _maxBodySize; }
  void setMaxBodySize(std::size_t bytes) { _maxBodySize = bytes; }

  // Called on the main thread after the transfer: the member function on its target, then the function.
  void setMainCompletion(engine::RefCounted* target, HttpSelector selector);
  void setMainCompletion(HttpCompletion fn) { _mainFn = std::move(fn); }
  // Called on the worker right after the transfer, in the same order.
  void setWorkerCompletion(engine::RefCounted* target, HttpSelector selector);
  void setWorkerCompletion(HttpCompletion fn) { _workerFn = std::move(fn); }
  void callMainCompletion(HttpResponse* response);
  void callWorkerCompletion(HttpResponse* response);

  // Only the presence of a listener matters: it turns progress reporting on.
  void setProgressListener(engine::RefCounted* target, HttpProgressSelector selector);
  void setProgressListener(HttpProgressListener fn) { _progressFn = std::move(fn); }
  bool hasProgressListener() const;
  // Figures of the transfer in bytes, written by the worker while it runs.
  void setProgress(double downloadTotal, double downloaded, double uploadTotal, double uploaded);
  double downloadTotal() const { return _downloadTotal; }
  double downloaded() const { return _downloaded; }
  double uploadTotal() const { return _uploadTotal; }
  double uploaded() const { return _uploaded; }

  // The value of the first "Accept-Encoding" header line, or "".
  std::string getAcceptEncoding() const;

 private:
  int _method = Unknown;
  std::string _address;
  std::string _body;
  std::vector<std::string> _headers;
  int _connectTimeout = 10;
  int _timeout = 10;
  std::size_t _maxBodySize = kDefaultMaxBodySize;

  engine::Retained<engine::RefCounted> _mainTarget;
  HttpSelector _mainSelector = nullptr;
  HttpCompletion _mainFn;
  engine::Retained<engine::RefCounted> _workerTarget;
  HttpSelector _workerSelector = nullptr;
  HttpCompletion _workerFn;
  engine::Retained<engine::RefCounted> _progressTarget;
  HttpProgressSelector _progressSelector = nullptr;
  HttpProgressListener _progressFn;

  std::atomic<double> _downloadTotal{0};
  std::atomic<double> _downloaded{0};
  std::atomic<double> _uploadTotal{0};
  std::atomic<double> _uploaded{0};
};

// The result of one transfer.
struct HttpResponse {
  bool succeeded = false;
  std::string body;
  std::string headers;  // as received
  int status = 0;       // 0 when the transfer could not be set up
  std::string errorText;
};

}  // namespace tolvask
