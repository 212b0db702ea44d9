#pragma once

#include <string>

// One item of the hub's activity bar. Its two button images both come from "button_normal" of "Things.json".
class Thing {
 public:
  Thing() = default;
  Thing(const Thing&) = delete;
  Thing& operator=(const Thing&) = delete;
  virtual ~Thing() = default;

  virtual bool isShown() const { return true; }
  virtual bool isHighlighted() const { return false; }
  // Whether the activity is on now.
  virtual bool isHappened() const = 0;
  // 1 to 18, or 101 for the Tapjoy offer wall.
  virtual int getType() = 0;
  // Refreshes what the thing knows of its activity.
  virtual void update() {}

  const std::string& normalImage() const { return _normalImage; }
  const std::string& highlightedImage() const { return _highlightedImage; }
  void setImages(const std::string& normal, const std::string& highlighted) {
    _normalImage = normal;
    _highlightedImage = highlighted;
  }

 private:
  std::string _normalImage;
  std::string _highlightedImage;
};
