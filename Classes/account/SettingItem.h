#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "engine/base/RefCounted.h"

// One button of the settings grid: its title and the action it runs (may be none).
class SettingItem : public engine::RefCounted {
 public:
  // Autoreleased; the action is retained until the item goes.
  static SettingItem* create(const std::string& title, CallbackHelper* action);

  const std::string& title() const { return _title; }
  CallbackHelper* action() const { return _action.get(); }

 private:
  SettingItem(std::string title, CallbackHelper* action) : _title(std::move(title)), _action(action) {}

  std::string _title;
  engine::Retained<CallbackHelper> _action;
};
