#pragma once

#include <functional>
#include <string>

#include "engine/base/RefCounted.h"
#include "engine/layout/TimelineListener.h"

// Runs a callable when one named timeline of a layout completes; completions of other timelines are ignored.
class CCBAnimationDelegate : public engine::RefCounted, public engine::TimelineListener {
 public:
  // Autoreleased.
  static CCBAnimationDelegate* create(const std::string& name, std::function<void()> fn);
  // Runs the callable, when set.
  void execute();
  void onTimelineCompleted(const std::string& name) override;
  const std::string& name() const { return _name; }

 private:
  CCBAnimationDelegate(std::string name, std::function<void()> fn) : _fn(std::move(fn)), _name(std::move(name)) {}
  std::function<void()> _fn;
  std::string _name;
};
