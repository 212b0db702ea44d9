/*
 * Holds the body, callbacks and progress of one HTTP request and passes the response to its
 * completions. The main and worker sides each have a target with a selector, plus an optional
 * function object. setProgress only stores the numbers and calls no listener.
 */
#include "libs/tolvask/common/support/HttpRequest.h"

#include <strings.h>

namespace tolvask {

void HttpRequest::setBody(const void* data, std::size_t size) { _body.assign(static_cast<const char*>(data), size); }

void HttpRequest::setMainCompletion(engine::RefCounted* target, HttpSelector selector) {
  _mainTarget = target;
  _mainSelector = selector;
}

void HttpRequest::setWorkerCompletion(engine::RefCounted* target, HttpSelector selector) {
  _workerTarget = target;
  _workerSelector = selector;
}

void HttpRequest::callMainCompletion(HttpResponse* response) {
  // When both forms are set, both run, the selector first. It is invoked through a RefCounted
  // pointer, so the target must really be of the class the selector was taken from.
  if (_mainTarget && _mainSelector) (_mainTarget.get()->*_mainSelector)(this, response);
  if (_mainFn) _mainFn(this, response);
}

void HttpRequest::callWorkerCompletion(HttpResponse* response) {
  if (_workerTarget && _workerSelector) (_workerTarget.get()->*_workerSelector)(this, response);
  if (_workerFn) _workerFn(this, response);
}

void HttpRequest::setProgressListener(engine::RefCounted* target, HttpProgressSelector selector) {
  _progressTarget = target;
  _progressSelector = selector;
}

bool HttpRequest::hasProgressListener() const {
  return (_progressTarget && _progressSelector) || static_cast<bool>(_progressFn);
}

void HttpRequest::setProgress(double downloadTotal, double downloaded, double uploadTotal, double uploaded) {
  _downloadTotal = downloadTotal;
  _downloaded = downloaded;
  _uploadTotal = uploadTotal;
  _uploaded = uploaded;
}

std::string HttpRequest::getAcceptEncoding() const {
  static const char kName[] = "accept-encoding";
  for (const std::string& line : _headers) {
    std::size_t colon = line.find(':');
    // The name has 15 characters, so its colon must be at index 15: "Accept-Encoding: gzip" gives
    // "gzip", while a longer name sharing the prefix is skipped.
    if (colon == std::string::npos || colon != sizeof kName - 1) continue;
    if (strncasecmp(line.c_str(), kName, colon) != 0) continue;
    std::size_t value = line.find_first_not_of(" \t", colon + 1);
    // The first matching header decides, and a blank value returns the same empty text as no
    // header.
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return std::string();
}

}  // namespace tolvask
