/*
 * Performs one HTTP request with a libcurl easy handle and gathers the outcome in an HttpResponse.
 * process() creates the response, init() sets the options, and perform() blocks while libcurl
 * hands body, headers and progress to the static callbacks, which get back to the object through
 * the pointer registered with them. Failure text from libcurl and from this class meets in
 * _errorBuffer, which process() copies into the response. The header list and the cap flag are not
 * reset between runs, so an object serves one transfer.
 */
#include "libs/tolvask/common/utils/HttpURLConnection.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "libs/tolvask/common/support/HttpRequest.h"

namespace tolvask {
namespace {

// The global set-up comes first because curl_easy_init() would otherwise do it implicitly, on
// whichever thread got here first.
CURL* newHandle() {
  HttpURLConnection::globalInit();
  return curl_easy_init();
}

}  // namespace

void HttpURLConnection::globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpURLConnection::HttpURLConnection(HttpRequest* request) : _handle(newHandle()), _request(request) {}

HttpURLConnection::~HttpURLConnection() {
  // The handle goes before the list: libcurl does not copy the header list, so it has to outlive
  // the handle's use of it.
  if (_handle) curl_easy_cleanup(_handle);
  if (_headers) curl_slist_free_all(_headers);
}

void HttpURLConnection::fail(const char* text) { std::snprintf(_errorBuffer, sizeof _errorBuffer, "%s", text); }

bool HttpURLConnection::init(HttpResponse* response) {
  _response = response;
  if (!_handle || !_request) {
    fail("no transfer handle");
    return false;
  }
  CURL* h = _handle;
  // From here the first refused option stops the chain, as each later call is skipped once ok is
  // false. The error buffer is set first so that libcurl can explain later failures.
  bool ok = curl_easy_setopt(h, CURLOPT_ERRORBUFFER, _errorBuffer) == CURLE_OK;
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process and
  // not just this thread.
  ok = ok && curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(_request->timeout())) == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(_request->connectTimeout())) == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  // The value 2 requires the certificate to match the host name; the option before it checks the
  // certificate chain.
  ok = ok && curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  // Addresses come from servers and tables: nothing but http and https, also after a redirect.
  ok = ok && curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_URL, _request->address().c_str()) == CURLE_OK;
  std::string encoding = _request->getAcceptEncoding();
  // An empty value must not be passed on, since libcurl reads it as a request for every encoding
  // it supports.
  if (ok && !encoding.empty()) ok = curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, encoding.c_str()) == CURLE_OK;
  for (const std::string& line : _request->headers()) {
    // On failure the append returns null and leaves the old list intact, so _headers is replaced
    // only on success and the destructor can still free it.
    curl_slist* grown = curl_slist_append(_headers, line.c_str());
    if (!grown) return false;
    _headers = grown;
  }
  ok = ok && curl_easy_setopt(h, CURLOPT_HTTPHEADER, _headers) == CURLE_OK;
  ok = ok && setMethod();
  ok = ok && curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpURLConnection::onBody) == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_WRITEDATA, this) == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &HttpURLConnection::onHeader) == CURLE_OK;
  ok = ok && curl_easy_setopt(h, CURLOPT_HEADERDATA, this) == CURLE_OK;
  if (ok && _request->hasProgressListener()) {
    // libcurl has progress reports switched off by default, and the callback is not called until
    // this is cleared.
    ok = curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &HttpURLConnection::onProgress) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_XFERINFODATA, this) == CURLE_OK;
  }
  return ok;
}

bool HttpURLConnection::setMethod() {
  CURL* h = _handle;
  const std::string& body = _request->body();
  auto sendBody = [&] {
    // libcurl keeps this pointer without copying the bytes, so the body has to stay unchanged
    // until perform() returns. The explicit size lets it contain zero bytes.
    return curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data()) == CURLE_OK &&
           curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) == CURLE_OK;
  };
  // Redirects are followed for Get and Delete only; for Post and Put a 302 comes back as the
  // status and counts as a failure.
  switch (_request->method()) {
    case HttpRequest::Get:
      return curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    case HttpRequest::Post:
      return curl_easy_setopt(h, CURLOPT_POST, 1L) == CURLE_OK && sendBody();
    case HttpRequest::Put:
      // The body options make this a POST inside libcurl, and the custom request changes just the
      // verb that is sent.
      return curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "PUT") == CURLE_OK && sendBody();
    case HttpRequest::Delete:
      return curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "DELETE") == CURLE_OK &&
             curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    default:
      fail("unknown method");
      return false;
  }
}

bool HttpURLConnection::perform(int* status) {
  CURLcode result = curl_easy_perform(_handle);
  long code = 0;
  // The status is read even after an error: a transfer that times out halfway through its body can
  // report 200 and still fail.
  bool codeRead = curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK;
  if (status) *status = codeRead ? static_cast<int>(code) : 0;
  // Exceeding the cap makes libcurl report a general write error, so this text replaces it.
  if (_overCap)
    fail("reply over the size cap");
  else if (result != CURLE_OK && !_errorBuffer[0])
    fail(curl_easy_strerror(result));
  return result == CURLE_OK && codeRead && code == 200;
}

HttpResponse* HttpURLConnection::process() {
  auto* response = new HttpResponse();
  if (init(response)) {
    int status = 0;
    response->succeeded = perform(&status);
    response->status = status;
  } else if (!_errorBuffer[0]) {
    fail("transfer options refused");
  }
  // A 404 is no error to libcurl, so errorText can be empty there and status holds the reason.
  if (!response->succeeded) response->errorText = _errorBuffer;
  return response;
}

std::size_t HttpURLConnection::append(std::string& into, const char* data, std::size_t n) {
  // Body and headers are measured separately, each against the full cap. With a cap of 100 and 90
  // bytes held, a chunk of 10 fits, while one of 11 is refused whole.
  if (into.size() + n > _request->maxBodySize()) {
    _overCap = true;
    return 0;  // aborts the transfer
  }
  into.append(data, n);
  return n;
}

std::size_t HttpURLConnection::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* c = static_cast<HttpURLConnection*>(self);
  return c->append(c->_response->body, data, size * count);
}

// When redirects are followed, the header lines of each reply on the way are collected here, not
// just those of the last.
std::size_t HttpURLConnection::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* c = static_cast<HttpURLConnection*>(self);
  return c->append(c->_response->headers, data, size * count);
}

int HttpURLConnection::onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                                  curl_off_t uploaded) {
  auto* c = static_cast<HttpURLConnection*>(self);
  c->_request->setProgress(static_cast<double>(downloadTotal), static_cast<double>(downloaded),
                           static_cast<double>(uploadTotal), static_cast<double>(uploaded));
  // Any other value would make libcurl abort the transfer.
  return 0;
}

}  // namespace tolvask
