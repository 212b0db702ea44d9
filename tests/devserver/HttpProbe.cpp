/*
 * Runs one blocking HTTP request through a new libcurl handle and gathers what came back. `get`
 * and `post` both lead to `send`, which gives curl pointers into a local `HttpResult`; the two
 * callbacks fill it during `curl_easy_perform`, and the status is read afterwards. A failed
 * transfer is reported in `code`, next to whatever had arrived by then.
 */
#include "tests/devserver/HttpProbe.h"

#include <algorithm>
#include <cctype>

namespace devserver_test {

namespace {

// Must return the full byte count, as curl takes any other number as an error and aborts the
// transfer.
size_t appendBody(char* data, size_t size, size_t count, void* out) {
  auto* result = static_cast<HttpResult*>(out);
  result->body.append(data, size * count);
  ++result->bodyPieces;
  return size * count;
}

// Called per header line: "Content-Length: 55\r\n" is stored as "content-length" with "55". The
// status line and the closing blank line have no name and are skipped; a repeated name keeps its
// last value.
size_t appendHeader(char* data, size_t size, size_t count, void* out) {
  std::string line(data, size * count);
  std::size_t colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    // With nothing but line ends left, npos + 1 wraps to 0 and the value becomes empty.
    value.erase(value.find_last_not_of("\r\n") + 1);
    (*static_cast<std::map<std::string, std::string>*>(out))[name] = value;
  }
  return size * count;
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

std::optional<std::string> HttpResult::header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

HttpResult HttpProbe::get(const std::string& url, const Options& options) { return send("GET", url, "", options); }

HttpResult HttpProbe::post(const std::string& url, const std::string& body, const Options& options) {
  return send("POST", url, body, options);
}

HttpResult HttpProbe::send(const std::string& method, const std::string& url, const std::string& body,
                           const Options& options) {
  // Set up once, on the first call, even when threads call at the same time.
  static CurlGlobal global;
  HttpResult result;
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  for (const auto& h : options.headers) headers = curl_slist_append(headers, h.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  if (method == "POST") {
    // Curl keeps the pointer without copying, so `body` must live until the transfer ends; the
    // explicit size lets it hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  // Keeps timeouts from using signals, which matters when requests run on several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);  // "/../" reaches the server as written
  if (options.decodeGzip) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headers);
  result.code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

}  // namespace devserver_test
