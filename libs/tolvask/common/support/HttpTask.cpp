/*
 * Carries one HTTP request through two passes of run: the worker pass performs the transfer,
 * stores the response and calls the worker completion, and a later main pass hands the stored
 * response to the main completion. The worker pass has to come first, because the response pointer
 * is null until then. The destructor frees both request and response. Headers, address and bodies
 * go through masking before they are logged.
 */
#include "libs/tolvask/common/support/HttpTask.h"

#include <strings.h>

#include <string>

#include "engine/base/Log.h"
#include "libs/tolvask/common/utils/HttpURLConnection.h"

namespace tolvask {
namespace {

const char kTag[] = "tolvask";

bool isSecretHeader(const std::string& name) {
  static const char* const kNames[] = {"authorization", "proxy-authorization", "cookie", "set-cookie"};
  for (const char* n : kNames)
    if (strcasecmp(name.c_str(), n) == 0) return true;
  return false;
}

// One header line as it may be logged.
std::string redactHeader(const std::string& line) {
  // Only the name before the first colon is compared: "Cookie: a=1" becomes "Cookie: ***", while a
  // status line without a colon stays as it is.
  std::size_t colon = line.find(':');
  if (colon != std::string::npos && isSecretHeader(line.substr(0, colon))) return line.substr(0, colon + 1) + " ***";
  return line;
}

std::string redactHeaderBlock(const std::string& block) {
  std::string out;
  std::size_t pos = 0;
  while (pos < block.size()) {
    std::size_t eol = block.find('\n', pos);
    std::size_t end = eol == std::string::npos ? block.size() : eol;
    // The end > pos test keeps an empty line from looking at the byte before it. "A: 1\r\nB: 2"
    // comes out as "A: 1\nB: 2\n".
    std::size_t textEnd = end > pos && block[end - 1] == '\r' ? end - 1 : end;
    out += redactHeader(block.substr(pos, textEnd - pos)) + "\n";
    pos = end + 1;
  }
  return out;
}

// A body as it may be logged: secret members masked, binary content only counted.
std::string loggableBody(const std::string& body) {
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
  // characters.
  for (unsigned char c : body)
    if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return "(" + std::to_string(body.size()) + " bytes)";
  return engine::Log::redactFields(body);
}

}  // namespace

HttpTask* HttpTask::create(HttpRequest* request) {
  if (!request) return nullptr;
  return new HttpTask(request);
}

HttpTask::~HttpTask() {
  delete _request;
  delete _response;
}

void HttpTask::run(bool onWorker) {
  if (!onWorker) {
    _request->callMainCompletion(_response);
    return;
  }
  std::string headers;
  for (const std::string& line : _request->headers()) headers += redactHeader(line) + "\n";
  engine::Log::logf(engine::LogLevel::Debug, kTag, "===> request: %s\n%s\n%s",
                    engine::Log::redactUrl(_request->address()).c_str(), headers.c_str(),
                    loggableBody(_request->body()).c_str());
  HttpURLConnection connection(_request);
  _response = connection.process();
  // Runs before the response is logged, so the log shows it as the callback left it.
  _request->callWorkerCompletion(_response);
  // A transfer that failed after its status line still holds that status: the line says the failure instead.
  std::string outcome = _response->succeeded || _response->errorText.empty()
                            ? "code[" + std::to_string(_response->status) + "]"
                            : "failed[" + _response->errorText + "]";
  engine::Log::logf(engine::LogLevel::Debug, kTag, "===> response: %s, length[%lu]\n%s\n%s", outcome.c_str(),
                    static_cast<unsigned long>(_response->body.size()), redactHeaderBlock(_response->headers).c_str(),
                    loggableBody(_response->body).c_str());
}

}  // namespace tolvask
