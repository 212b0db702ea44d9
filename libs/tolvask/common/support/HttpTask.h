#pragma once

#include "libs/tolvask/common/support/HttpRequest.h"
#include "libs/tolvask/common/support/Task.h"

namespace tolvask {

// A task that performs one HTTP request on the worker and delivers the response on the main thread.
class HttpTask : public Task {
 public:
  // Takes ownership of the request; the task is released and idle. Null for a null request.
  static HttpTask* create(HttpRequest* request);
  ~HttpTask() override;

  void run(bool onWorker) override;

  HttpRequest* request() const { return _request; }
  HttpResponse* response() const { return _response; }

 private:
  explicit HttpTask(HttpRequest* request) : Task(true), _request(request) {}

  HttpRequest* _request;
  HttpResponse* _response = nullptr;
};

}  // namespace tolvask
