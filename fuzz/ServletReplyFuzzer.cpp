// Bodies of servlet replies: the reply envelope checked by the servlet request object and handed to its
// model, whatever the body holds.
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/net/HttpResult.h"
#include "fuzz/FuzzSupport.h"
#include "net/GameHttpObject.h"

namespace {

// Reads the answer as a model would.
class Model final : public GameHttpObjectDelegate {
 public:
  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override {
    (void)code;
    desc += tag;
    if (reply.isObject()) reply.getMemberNames();
    reply.toStyledString();
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto model = std::make_shared<Model>();
  engine::Retained<GameHttpObject> object(GameHttpObject::create(model));
  engine::Retained<engine::HttpCall> call(engine::HttpCall::create());
  call->setTag("fuzz");
  engine::HttpReply reply;
  reply.code = 200;
  reply.body.assign(data, data + size);
  object->recv(nullptr, engine::HttpResult(call.get(), std::move(reply)));
  engine::ReleasePool::drainCurrent();
  return 0;
}
