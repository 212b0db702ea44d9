/*
 * Routes layout taps to registered functions and keeps the dialog alive while it closes or runs a
 * delegate.
 */
#include "social/WorldChatDialog.h"

void WorldChatDialog::close() {
  // Leaving the parent may release the last reference, so this one holds the dialog until close
  // returns.
  engine::Retained<WorldChatDialog> keep(this);
  onComplete();
  removeFromParent(true);
}

void WorldChatDialog::run(const Delegate& delegate) {
  if (!delegate) return;
  engine::Retained<WorldChatDialog> keep(this);
  delegate(this);
}

engine::ActionBinder::TapHandler WorldChatDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  auto found = _selectors.find(name);
  if (found == _selectors.end()) return {};
  // The function is copied into the handler, so registering the name again later does not alter
  // handlers already bound.
  std::function<void()> fn = found->second;
  return [fn](engine::Node*) { fn(); };
}

engine::ActionBinder::ButtonHandler WorldChatDialog::bindButton(engine::RefCounted* target, const std::string& name) {
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool WorldChatDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
