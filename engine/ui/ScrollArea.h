#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

// A view rectangle onto a larger container that a drag scrolls. The area's own content size is its view
// size; setContentSize sizes the container. The offset is the container's position, from minOffset()
// (view - content × scale) to maxOffset() (0, 0). Priority 0, does not swallow; claims a began inside its
// view rectangle while it and its ancestors are visible. A drag starts once the touch is 0.04375 inch from
// where it began and moves the content with the finger along the direction, clamped; no bounce.
class ScrollArea : public InputLayer {
 public:
  static constexpr float kDragStartInches = 0.04375f;
  static constexpr float kAnimationSeconds = 0.2f;
  static constexpr int kScrollMotionTag = 0x5c011;
  static ScrollArea* create(const Size& viewSize, Node* container = nullptr);
  bool initWithView(const Size& viewSize, Node* container);

  void setViewSize(const Size& size);
  const Size& viewSize() const { return _viewSize; }
  Node* container() const { return _container; }
  void setContentSize(const Size& size) override;
  void setDirection(ScrollDirection d) { _direction = d; }
  ScrollDirection direction() const { return _direction; }

  Point offset() const;
  // Never clamped; an animated change arrives after 0.2 s, passing through the frames between.
  void setOffset(const Point& offset, bool animated = false);
  Point minOffset() const;
  Point maxOffset() const { return Point::Zero; }
  // The view rectangle in world space.
  Rect viewRect() const;
  bool isDragging() const { return _dragging; }
  bool isTracking() const { return _touchId >= 0; }

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 protected:
  // Runs on every offset change.
  virtual void scrolled() {}
  // Moves the container without telling anyone.
  void placeContainer(const Point& offset);

 private:
  friend class ScrollMotion;
  void applyOffset(const Point& offset);
  void endTouch();

  Size _viewSize;
  Node* _container = nullptr;  // a child: retained by the tree
  ScrollDirection _direction = ScrollDirection::Both;
  int _touchId = -1;
  bool _dragging = false;
  Point _touchStart;  // world
  Point _dragFrom;    // own space
  Point _offsetAtDrag;
};

}  // namespace engine
