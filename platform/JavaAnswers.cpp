/*
 * Wraps each notification in a closure owning copies of its strings and puts it on the main queue,
 * so the caller's strings may be gone when it runs.
 */
#include "platform/JavaAnswers.h"

#include "engine/base/MainQueue.h"
#include "engine/base/RefCounted.h"
#include "engine/services/Notifier.h"

namespace platform {

void JavaAnswers::postNotification(const std::string& name) {
  runOnMain([name] { engine::Notifier::shared().post(name); });
}

void JavaAnswers::postNotification(const std::string& name, const std::string& payload) {
  runOnMain([name, payload] { engine::Notifier::shared().post(name, engine::BoxedString::create(payload)); });
}

void JavaAnswers::runOnMain(std::function<void()> fn) { engine::MainQueue::post(std::move(fn)); }

}  // namespace platform
