/*
 * Counts requests in flight and routes each reply to the model or the orphan handler.
 */
#include "heroes/ModelReplyRelay.h"

std::shared_ptr<ModelReplyRelay> ModelReplyRelay::make(std::weak_ptr<GameHttpObjectDelegate> model,
                                                       OrphanHandler orphan) {
  std::shared_ptr<ModelReplyRelay> relay(new ModelReplyRelay(std::move(model), std::move(orphan)));
  relay->_weakSelf = relay;
  return relay;
}

void ModelReplyRelay::sending() {
  // Only the step from 0 to 1 takes the self reference; later requests just count.
  if (_pending++ == 0) _self = _weakSelf.lock();
}

void ModelReplyRelay::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  // Keeps the relay alive to the end of this call, since the reset below may drop its last owner.
  std::shared_ptr<ModelReplyRelay> keep = _self;
  if (_pending > 0 && --_pending == 0) _self.reset();
  if (auto model = _model.lock()) {
    model->onRecv(code, std::move(desc), std::move(tag), reply);
  } else if (_orphan) {
    _orphan(code, tag, reply);
  }
}
