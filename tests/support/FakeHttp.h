#pragma once

#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace testing_support {

// An HTTP transport for unit tests: records every request and answers from scripted replies, through the
// HttpService's ordinary delivery (callbacks still run only as frames are stepped).
class FakeHttp : public engine::HttpTransport {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
    bool transferFails = false;  // code -1 with errorText
    std::string errorText = "fake transfer failure";
    int delayFrames = 0;  // frames before the reply is handed over
  };

  // Makes a fake and installs it as HttpService's transport (which owns it).
  static FakeHttp* install();

  // Requests whose method matches and whose URL begins with urlPrefix get this reply; later scripts win.
  // Unscripted requests get status 404.
  void script(engine::HttpMethod method, std::string urlPrefix, Reply reply);
  const std::vector<engine::HttpRequestData>& requests() const { return _requests; }
  std::size_t count(engine::HttpMethod method, const std::string& urlPrefix) const;

  void perform(engine::HttpRequestData request, Done done) override;

 private:
  struct Script {
    engine::HttpMethod method;
    std::string prefix;
    Reply reply;
  };
  std::vector<Script> _scripts;
  std::vector<engine::HttpRequestData> _requests;
};

}  // namespace testing_support
