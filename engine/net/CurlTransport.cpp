#include "engine/net/CurlTransport.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/net/CurlHandle.h"

namespace engine {
namespace {

std::string trim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

bool headerNamed(const std::string& line, const char* name, std::string* value) {
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  std::string key = trim(line.substr(0, colon));
  if (key.size() != std::strlen(name)) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(key[i])) != name[i]) return false;
  }
  if (value) *value = trim(line.substr(colon + 1));
  return true;
}

}  // namespace

struct CurlTransport::Transfer {
  CurlHandle handle;
  HttpRequestData request;
  Done done;
  curl_slist* headerList = nullptr;
  std::string acceptEncoding;
  HttpReply reply;
  bool overCap = false;

  ~Transfer() {
    if (headerList) curl_slist_free_all(headerList);
  }

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->reply.body.size() + n > kMaxBodyBytes) {
      t->overCap = true;
      return 0;
    }
    t->reply.body.insert(t->reply.body.end(), data, data + n);
    return n;
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // A new status line (after "100 Continue") starts the headers again.
    if (line.compare(0, 5, "HTTP/") == 0) t->reply.headers.clear();
    if (!line.empty()) t->reply.headers.push_back(line);
    return n;
  }

  void setUp() {
    CURL* h = handle.get();
    long connect = request.connectSeconds;
    long total = request.readSeconds > 0 ? request.connectSeconds + request.readSeconds : 0;
    handle.configure(request.url, connect, total);
    bool hasExpect = false;
    for (const auto& line : request.headers) {
      std::string value;
      // libcurl asks for the encoding itself and then decodes gzip and deflate bodies.
      if (headerNamed(line, "accept-encoding", &value)) {
        if (!value.empty()) acceptEncoding = value;
        continue;
      }
      if (headerNamed(line, "expect", nullptr)) hasExpect = true;
      headerList = curl_slist_append(headerList, line.c_str());
    }
    // Local servers do not answer "100-continue"; waiting for it would only delay large bodies.
    if (!hasExpect) headerList = curl_slist_append(headerList, "Expect:");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList);
    if (!acceptEncoding.empty()) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, acceptEncoding.c_str());
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_PRIVATE, this);

    const char* body = reinterpret_cast<const char*>(request.body.data());
    auto bodySize = static_cast<curl_off_t>(request.body.size());
    switch (request.method) {
      case HttpMethod::Get:
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        break;
      case HttpMethod::Post:
        // Without a Content-Type of the caller's, libcurl sends application/x-www-form-urlencoded.
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body ? body : "");
        break;
      case HttpMethod::Put:
      case HttpMethod::Delete:
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, httpMethodName(request.method));
        if (request.method == HttpMethod::Put || bodySize > 0) {
          curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
          curl_easy_setopt(h, CURLOPT_POSTFIELDS, body ? body : "");
        }
        break;
    }
  }
};

CurlTransport::CurlTransport() {
  CurlHandle::initGlobal();
  _multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  shutdown();
  if (_multi) curl_multi_cleanup(_multi);
}

void CurlTransport::perform(HttpRequestData request, Done done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  if (!_multi || !transfer->handle.valid()) {
    HttpReply reply;
    reply.errorText = "no transfer handle";
    transfer->done(std::move(reply));
    return;
  }
  transfer->setUp();
  std::lock_guard<std::mutex> lock(_mutex);
  _incoming.push_back(std::move(transfer));
  if (!_worker.joinable()) {
    _stop = false;
    _worker = std::thread([this] { run(); });
  }
  curl_multi_wakeup(_multi);
}

void CurlTransport::shutdown() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_worker.joinable()) return;
    _stop = true;
    curl_multi_wakeup(_multi);
  }
  _worker.join();
  for (auto& t : _running) curl_multi_remove_handle(_multi, t->handle.get());
  _running.clear();
  std::lock_guard<std::mutex> lock(_mutex);
  _incoming.clear();
}

void CurlTransport::adopt(std::unique_ptr<Transfer> transfer) {
  if (curl_multi_add_handle(_multi, transfer->handle.get()) != CURLM_OK) {
    HttpReply reply;
    reply.errorText = "could not start the transfer";
    transfer->done(std::move(reply));
    return;
  }
  _running.push_back(std::move(transfer));
}

void CurlTransport::finish(CURL* handle, CURLcode code) {
  auto it = std::find_if(_running.begin(), _running.end(),
                         [handle](const std::unique_ptr<Transfer>& t) { return t->handle.get() == handle; });
  if (it == _running.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(*it);
  _running.erase(it);
  curl_multi_remove_handle(_multi, handle);

  HttpReply reply = std::move(transfer->reply);
  if (transfer->overCap || code == CURLE_FILESIZE_EXCEEDED) {
    reply.code = -1;
    reply.errorText = "body over the size cap";
    reply.body.clear();
  } else if (code != CURLE_OK) {
    reply.code = -1;
    reply.errorText = transfer->handle.errorText(code);
    reply.body.clear();
  } else {
    reply.code = static_cast<int>(transfer->handle.status());
  }
  transfer->done(std::move(reply));
}

void CurlTransport::run() {
  for (;;) {
    std::deque<std::unique_ptr<Transfer>> fresh;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_stop) return;
      fresh.swap(_incoming);
    }
    for (auto& t : fresh) adopt(std::move(t));
    int running = 0;
    curl_multi_perform(_multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
      if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
    curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
  }
}

}  // namespace engine
