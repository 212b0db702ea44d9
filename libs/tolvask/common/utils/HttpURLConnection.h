#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace tolvask {

class HttpRequest;
struct HttpResponse;

// One libcurl transfer of a request (worker thread). Only http and https addresses are allowed.
class HttpURLConnection {
 public:
  explicit HttpURLConnection(HttpRequest* request);
  ~HttpURLConnection();
  HttpURLConnection(const HttpURLConnection&) = delete;
  HttpURLConnection& operator=(const HttpURLConnection&) = delete;

  // Sets the transfer options; false when one is refused or the method is not 0 to 3.
  bool init(HttpResponse* response);
  // True only when libcurl reports no error, the status could be read and it is 200.
  bool perform(int* status);
  // A new response (the caller owns it) filled by init() and perform().
  HttpResponse* process();

  // Initialises libcurl (and its TLS library) once; later calls do nothing.
  static void globalInit();

 private:
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                        curl_off_t uploaded);
  // Appends up to the request's size cap; past it, flags the cap and refuses (0).
  std::size_t append(std::string& into, const char* data, std::size_t n);
  bool setMethod();
  void fail(const char* text);

  CURL* _handle;
  curl_slist* _headers = nullptr;
  HttpRequest* _request;
  HttpResponse* _response = nullptr;
  bool _overCap = false;
  char _errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace tolvask
