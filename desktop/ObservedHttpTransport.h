#pragma once

#include <memory>

#include "desktop/HostSinks.h"
#include "engine/net/HttpTransport.h"

namespace desktop {

// Sits under the engine's HTTP client: hands every request to the real transport and writes what was sent
// and what came back to the transcript, just before the game sees the answer.
class ObservedHttpTransport : public engine::HttpTransport {
 public:
  ObservedHttpTransport(std::unique_ptr<engine::HttpTransport> inner, HostSinks sinks);

  void perform(engine::HttpRequestData request, Done done) override;
  void shutdown() override;

 private:
  std::unique_ptr<engine::HttpTransport> _inner;
  HostSinks _sinks;
};

}  // namespace desktop
