#pragma once

#include <curl/curl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver_test {

// What a plain libcurl request got back.
struct HttpResult {
  CURLcode code = CURLE_OK;  // the transfer's own result
  long status = 0;
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;
  int bodyPieces = 0;  // how many reads the body came in

  std::optional<std::string> header(const std::string& lowerName) const;
};

// A plain HTTP client for the server's own tests (no engine in between).
class HttpProbe {
 public:
  struct Options {
    std::vector<std::string> headers;  // "Name: value"
    long timeoutMs = 5000;
    bool decodeGzip = false;  // lets curl ask for and decode gzip
  };

  static HttpResult get(const std::string& url, const Options& options);
  static HttpResult get(const std::string& url) { return get(url, Options()); }
  static HttpResult post(const std::string& url, const std::string& body, const Options& options);
  static HttpResult post(const std::string& url, const std::string& body) { return post(url, body, Options()); }
  static HttpResult send(const std::string& method, const std::string& url, const std::string& body,
                         const Options& options);
};

}  // namespace devserver_test
