#pragma once

#include "devserver/PlatformServer.h"
#include "devserver/RawCall.h"
#include "devserver/Reply.h"
#include "devserver/src/platform/PlatformState.h"

#include <map>
#include <mutex>
#include <string>

namespace devserver::platform {

// The envelope of POST /json and the dispatch of its types to the default handlers or a test's.
class PlatformService {
 public:
  explicit PlatformService(PlatformOptions options);

  Reply handle(const RawCall& call);
  void setHandler(std::string type, PlatformHandler handler);
  // Runs f on the state under the mutex.
  template <class F>
  auto withState(F&& f) {
    std::lock_guard<std::mutex> lock(_mutex);
    return f(_state);
  }

 private:
  using DefaultHandler = PlatformReply (*)(PlatformState&, const PlatformCall&);
  static const std::map<std::string, DefaultHandler>& defaults();
  PlatformReply dispatch(const PlatformCall& call);

  std::mutex _mutex;
  PlatformState _state;
  std::map<std::string, PlatformHandler> _overrides;
};

}  // namespace devserver::platform
