/*
 * Makes one libcurl easy handle, fixes its protocol, redirect and TLS options in the constructor,
 * and afterwards changes only the address, time-outs and stall limit. When no handle could be
 * made, configure does nothing and status gives 0.
 */
#include "engine/net/CurlHandle.h"

#include <mutex>

namespace engine {

void CurlHandle::initGlobal() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHandle::CurlHandle() {
  initGlobal();
  _handle = curl_easy_init();
  if (!_handle) return;
  // The engine's rules, set once: the handle is never reset, so they hold for every transfer it makes.
  curl_easy_setopt(_handle, CURLOPT_ERRORBUFFER, _error);
  curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(_handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(_handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // Signals act on the whole process, so time-outs must not rely on them with several threads.
  curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
}

CurlHandle::~CurlHandle() {
  if (_handle) curl_easy_cleanup(_handle);
}

void CurlHandle::configure(const std::string& url, long connectSeconds, long totalSeconds) {
  if (!_handle) return;
  // libcurl may leave the buffer untouched, so without this errorText could report the previous
  // transfer's message.
  _error[0] = '\0';
  curl_easy_setopt(_handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(_handle, CURLOPT_CONNECTTIMEOUT, connectSeconds);
  curl_easy_setopt(_handle, CURLOPT_TIMEOUT, totalSeconds);
}

bool CurlHandle::failWhenStalled(CURL* handle, long seconds) {
  if (!handle) return false;
  if (seconds <= 0) return true;
  // Below 1 byte a second for that long, libcurl gives up: with 30, thirty silent seconds end the
  // transfer.
  return curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, seconds) == CURLE_OK;
}

long CurlHandle::status() const {
  long status = 0;
  if (_handle) curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

std::string CurlHandle::errorText(CURLcode code) const {
  if (_error[0] != '\0') return _error;
  return curl_easy_strerror(code);
}

}  // namespace engine
