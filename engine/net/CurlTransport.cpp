#include "engine/net/CurlTransport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/net/ContentDecoder.h"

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
  std::unique_ptr<CurlHandle> handle;
  HttpRequestData request;
  Done done;
  curl_slist* headerList = nullptr;
  std::string acceptEncoding;
  HttpReply reply;
  bool overCap = false;
  bool bodyStarted = false;
  // Set when the caller asked for an encoding and the body came in one: decoded as it arrives.
  std::unique_ptr<ContentDecoder> decoder;
  std::string decodeFailure;

  ~Transfer() {
    if (headerList) curl_slist_free_all(headerList);
  }

  // The reply's Content-Encoding, as the first body bytes find it; false (with decodeFailure) for one the
  // caller asked for that cannot be decoded.
  bool startBody() {
    bodyStarted = true;
    if (acceptEncoding.empty()) return true;
    std::string encoding;
    for (const auto& line : reply.headers)
      if (headerNamed(line, "content-encoding", &encoding)) break;
    if (ContentDecoder::isIdentity(encoding)) return true;
    decoder = std::make_unique<ContentDecoder>();
    if (decoder->start(encoding)) return true;
    decodeFailure = "body in an encoding that cannot be decoded: " + encoding;
    return false;
  }

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (!t->bodyStarted && !t->startBody()) return 0;
    if (t->decoder) {
      switch (t->decoder->write(data, n, t->reply.body, kMaxBodyBytes)) {
        case ContentDecoder::Result::Ok:
          return n;
        case ContentDecoder::Result::OverCap:
          t->overCap = true;
          return 0;
        case ContentDecoder::Result::Bad:
          t->decodeFailure = "compressed body does not decode";
          return 0;
      }
    }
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
    size_t length = n;
    while (length > 0 && (data[length - 1] == '\n' || data[length - 1] == '\r')) --length;
    // A new status line (after "100 Continue") starts the headers again.
    if (length >= 5 && std::memcmp(data, "HTTP/", 5) == 0) t->reply.headers.clear();
    if (length > 0) t->reply.headers.emplace_back(data, length);
    return n;
  }

  void setUp() {
    CURL* h = handle->get();
    long connect = request.connectSeconds;
    long total = request.readSeconds > 0 ? request.connectSeconds + request.readSeconds : 0;
    handle->configure(request.url, connect, total);
    bool hasExpect = false;
    for (const auto& line : request.headers) {
      std::string value;
      // The body is decoded here rather than by libcurl, which takes a compressed body cut short for a whole one.
      if (headerNamed(line, "accept-encoding", &value)) {
        if (value.empty()) continue;
        acceptEncoding = value;
      }
      if (headerNamed(line, "expect", nullptr)) hasExpect = true;
      headerList = curl_slist_append(headerList, line.c_str());
    }
    // Local servers do not answer "100-continue"; waiting for it would only delay large bodies.
    if (!hasExpect) headerList = curl_slist_append(headerList, "Expect:");
    // The handle is not reset between transfers (a reset costs more than the rest of the set-up): every option
    // a transfer may set is set again here, to its default when this one does not use it.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_PRIVATE, this);

    const char* body = reinterpret_cast<const char*>(request.body.data());
    auto bodySize = static_cast<curl_off_t>(request.body.size());
    const bool sendsBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put ||
                           (request.method == HttpMethod::Delete && bodySize > 0);
    if (sendsBody) {
      // Without a Content-Type of the caller's, libcurl sends application/x-www-form-urlencoded.
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, body ? body : "");
    } else {
      // Setting the fields makes a POST: the last transfer's are dropped first, then the method set back.
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, nullptr);
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
      curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    const bool custom = request.method == HttpMethod::Put || request.method == HttpMethod::Delete;
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, custom ? httpMethodName(request.method) : nullptr);
  }
};

CurlTransport::CurlTransport() {
  CurlHandle::initGlobal();
  int ends[2];
  if (pipe(ends) == 0) {
    _wakeRead = ends[0];
    _wakeWrite = ends[1];
    for (int fd : ends) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  _multi = curl_multi_init();
  if (_multi) {
    curl_multi_setopt(_multi, CURLMOPT_SOCKETFUNCTION, &CurlTransport::onSocket);
    curl_multi_setopt(_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(_multi, CURLMOPT_TIMERFUNCTION, &CurlTransport::onTimer);
    curl_multi_setopt(_multi, CURLMOPT_TIMERDATA, this);
  }
}

CurlTransport::~CurlTransport() {
  shutdown();
  if (_multi) curl_multi_cleanup(_multi);
  for (int fd : {_wakeRead, _wakeWrite})
    if (fd >= 0) close(fd);
}

void CurlTransport::perform(HttpRequestData request, Done done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->handle = takeHandle();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  if (!_multi || _wakeRead < 0 || !transfer->handle->valid()) {
    HttpReply reply;
    reply.errorText = "no transfer handle";
    transfer->done(std::move(reply));
    return;
  }
  transfer->setUp();
  std::vector<Finished> finished;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (curl_multi_add_handle(_multi, transfer->handle->get()) != CURLM_OK) {
      finished.push_back(Finished{std::move(transfer->done), HttpReply{}, std::move(transfer)});
      finished.back().reply.errorText = "could not start the transfer";
    } else {
      _running.push_back(std::move(transfer));
      // Started here rather than on the worker: waking it would cost as much as the rest of the round trip.
      act(CURL_SOCKET_TIMEOUT, 0);
      collect(finished);
    }
    if (!_worker.joinable()) {
      _stop = false;
      _worker = std::thread([this] { run(); });
    }
  }
  // The worker waits on the sockets this transfer uses from now on.
  wake();
  finish(finished);
}

void CurlTransport::finish(std::vector<Finished>& finished) {
  if (finished.empty()) return;
  for (auto& f : finished) f.done(std::move(f.reply));
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto& f : finished) {
    curl_multi_remove_handle(_multi, f.transfer->handle->get());
    giveBack(std::move(f.transfer->handle));
  }
  finished.clear();
}

void CurlTransport::shutdown() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_worker.joinable()) return;
    _stop = true;
  }
  wake();
  _worker.join();
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto& t : _running) curl_multi_remove_handle(_multi, t->handle->get());
  _running.clear();
  _idle.clear();
}

void CurlTransport::wake() {
  if (_wakeWrite < 0) return;
  const char byte = 1;
  // A full pipe already wakes the worker.
  [[maybe_unused]] ssize_t n = write(_wakeWrite, &byte, 1);
}

std::unique_ptr<CurlHandle> CurlTransport::takeHandle() {
  std::unique_ptr<CurlHandle> handle;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_idle.empty()) {
      handle = std::move(_idle.back());
      _idle.pop_back();
    }
  }
  if (handle) return handle;
  handle = std::make_unique<CurlHandle>();
  // What every transfer of this transport shares, set once; the rest is set again for each (Transfer::setUp).
  if (CURL* h = handle->get()) {
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  }
  return handle;
}

void CurlTransport::giveBack(std::unique_ptr<CurlHandle> handle) {
  // Still pointing at its last transfer's lists and buffers, which are gone: the next set-up replaces them all.
  if (handle->valid() && _idle.size() < kIdleHandles) _idle.push_back(std::move(handle));
}

int CurlTransport::onSocket(CURL*, curl_socket_t socket, int what, void* user, void*) {
  auto* self = static_cast<CurlTransport*>(user);
  if (what == CURL_POLL_REMOVE) {
    self->_sockets.erase(socket);
    return 0;
  }
  short events = 0;
  if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
  if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
  self->_sockets[socket] = events;
  return 0;
}

int CurlTransport::onTimer(CURLM*, long timeoutMs, void* user) {
  auto* self = static_cast<CurlTransport*>(user);
  if (timeoutMs < 0)
    self->_deadline.reset();
  else
    self->_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  return 0;
}

void CurlTransport::act(curl_socket_t socket, int events) {
  // A time-out that came due is used up; libcurl tells the next one only when it differs from the last told.
  if (socket == CURL_SOCKET_TIMEOUT && _deadline && *_deadline <= std::chrono::steady_clock::now()) _deadline.reset();
  int running = 0;
  curl_multi_socket_action(_multi, socket, events, &running);
}

void CurlTransport::collect(std::vector<Finished>& finished) {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* handle = msg->easy_handle;
    CURLcode code = msg->data.result;
    auto it = std::find_if(_running.begin(), _running.end(),
                           [handle](const std::unique_ptr<Transfer>& t) { return t->handle->get() == handle; });
    if (it == _running.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(*it);
    _running.erase(it);
    HttpReply reply = outcomeOf(*transfer, code);
    finished.push_back(Finished{std::move(transfer->done), std::move(reply), std::move(transfer)});
  }
}

HttpReply CurlTransport::outcomeOf(Transfer& transfer, CURLcode code) {
  HttpReply reply = std::move(transfer.reply);
  if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    reply.code = -1;
    reply.errorText = "body over the size cap";
    reply.body.clear();
  } else if (!transfer.decodeFailure.empty()) {
    reply.code = -1;
    reply.errorText = std::move(transfer.decodeFailure);
    reply.body.clear();
  } else if (code != CURLE_OK) {
    reply.code = -1;
    reply.errorText = transfer.handle->errorText(code);
    reply.body.clear();
  } else if (transfer.decoder && !transfer.decoder->ended()) {
    reply.code = -1;
    reply.errorText = "compressed body cut short";
    reply.body.clear();
  } else {
    reply.code = static_cast<int>(transfer.handle->status());
  }
  return reply;
}

int CurlTransport::pollSet(std::vector<pollfd>& fds) const {
  fds.clear();
  fds.push_back(pollfd{_wakeRead, POLLIN, 0});
  for (const auto& [socket, events] : _sockets) fds.push_back(pollfd{socket, events, 0});
  if (!_deadline) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*_deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

void CurlTransport::run() {
  std::vector<pollfd> fds;
  for (;;) {
    std::vector<Finished> finished;
    int timeoutMs = -1;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_stop) return;
      for (const pollfd& p : fds) {
        // A socket libcurl let go of while the worker waited is not acted on.
        if (p.fd == _wakeRead || p.revents == 0 || _sockets.count(p.fd) == 0) continue;
        int events = 0;
        if (p.revents & (POLLIN | POLLHUP)) events |= CURL_CSELECT_IN;
        if (p.revents & POLLOUT) events |= CURL_CSELECT_OUT;
        if (p.revents & (POLLERR | POLLNVAL)) events |= CURL_CSELECT_ERR;
        act(p.fd, events);
      }
      if (_deadline && *_deadline <= std::chrono::steady_clock::now()) act(CURL_SOCKET_TIMEOUT, 0);
      collect(finished);
      if (finished.empty()) timeoutMs = pollSet(fds);
    }
    if (!finished.empty()) {
      finish(finished);
      std::lock_guard<std::mutex> lock(_mutex);
      timeoutMs = pollSet(fds);
    }
    poll(fds.data(), static_cast<nfds_t>(fds.size()), timeoutMs);
    if (fds[0].revents != 0) {
      char sink[64];
      while (read(_wakeRead, sink, sizeof sink) > 0) {
      }
    }
  }
}

}  // namespace engine
