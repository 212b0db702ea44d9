/*
 * Filters timeline completions by name before running the callable; execute itself runs it without
 * any name check.
 */
#include "runtime/CCBAnimationDelegate.h"

CCBAnimationDelegate* CCBAnimationDelegate::create(const std::string& name, std::function<void()> fn) {
  auto* d = new CCBAnimationDelegate(name, std::move(fn));
  d->autorelease();
  return d;
}

void CCBAnimationDelegate::execute() {
  if (_fn) _fn();
}

void CCBAnimationDelegate::onTimelineCompleted(const std::string& name) {
  if (name == _name) execute();
}
