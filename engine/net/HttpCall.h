#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"

namespace engine {

class HttpService;
class HttpResult;

enum class HttpMethod { Get, Post, Put, Delete };

const char* httpMethodName(HttpMethod method);

// One HTTP request: address, method, body, header lines, a tag and the completion. Main thread only.
class HttpCall : public RefCounted {
 public:
  using Callback = std::function<void(HttpService* service, const HttpResult& result)>;

  static HttpCall* create();

  void setUrl(std::string url) { _url = std::move(url); }
  const std::string& url() const { return _url; }
  void setMethod(HttpMethod method) { _method = method; }
  HttpMethod method() const { return _method; }
  void setBody(std::vector<std::uint8_t> body) { _body = std::move(body); }
  void setBody(const std::string& body) { _body.assign(body.begin(), body.end()); }
  const std::vector<std::uint8_t>& body() const { return _body; }
  // Whole lines such as "Accept-Encoding: gzip".
  void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
  void addHeader(std::string line) { _headers.push_back(std::move(line)); }
  const std::vector<std::string>& headers() const { return _headers; }
  void setTag(std::string tag) { _tag = std::move(tag); }
  const std::string& tag() const { return _tag; }

  // The target is held weakly; the service retains it (and the call) from send until fn has run.
  void setCallback(RefCounted* target, Callback fn);
  RefCounted* target() const { return _target.get(); }
  bool hasTarget() const { return _hasTarget; }
  const Callback& callback() const { return _callback; }

 private:
  HttpCall() = default;

  std::string _url;
  HttpMethod _method = HttpMethod::Get;
  std::vector<std::uint8_t> _body;
  std::vector<std::string> _headers;
  std::string _tag;
  WeakRef<RefCounted> _target;
  bool _hasTarget = false;
  Callback _callback;
};

}  // namespace engine
