/*
 * Scrolls a container node by changing its position, through a dragged touch or a short motion.
 * Both ways go through applyOffset, which places the container and then calls scrolled(), so a
 * subclass hears of each step. A touch is followed by its id from began until it ends or is
 * cancelled. Once it has moved far enough, each new offset is worked out from the finger position
 * and offset saved when the drag started.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Stage.h"
#include "engine/ui/HitTest.h"

namespace engine {

// Carries the container to a new offset over the animation time, telling the area at each frame.
class ScrollMotion : public TimedMotion {
 public:
  ScrollMotion(ScrollArea* area, const Point& to) : TimedMotion(ScrollArea::kAnimationSeconds), _area(area), _to(to) {}
  // The starting point is read when the motion starts, not when it is built, so a copy needs only
  // the area and the destination.
  void start(Node* target) override {
    TimedMotion::start(target);
    _from = target->position();
  }
  void update(float t) override {
    // The last step uses _to itself, so rounding cannot leave the container slightly off. From 0
    // to -100, t = 0.25 gives -25.
    if (ScrollArea* area = _area.get()) area->applyOffset(t >= 1 ? _to : _from + (_to - _from) * t);
  }
  Motion* copy() const override {
    auto* m = new ScrollMotion(_area.get(), _to);
    m->autorelease();
    return m;
  }

 private:
  // Weak, since the motion runs on the container, which may outlive the area; update then does
  // nothing.
  WeakRef<ScrollArea> _area;
  Point _from, _to;
};

namespace {

// When lo is above hi, lo wins. Content 200 high in a view of 300 gives lo = 100 and hi = 0, so
// every value becomes 100 and the content stays put.
float clampAxis(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// The mean of the two view scales turns points into pixels. With both at 2 and 160 dpi, 3.5 points
// are 7 pixels, or 0.04375 inch.
float pointsToInches(float points) {
  const View& view = View::shared();
  return points * (view.scaleX() + view.scaleY()) / 2 / view.dpi();
}

}  // namespace

ScrollArea* ScrollArea::create(const Size& viewSize, Node* container) {
  auto* area = new ScrollArea();
  if (!area->initWithView(viewSize, container)) {
    delete area;
    return nullptr;
  }
  area->autorelease();
  return area;
}

bool ScrollArea::initWithView(const Size& viewSize, Node* container) {
  if (!InputLayer::init()) return false;
  if (!container) container = Node::create();
  // A container that already has a parent is refused; the caller must detach it first.
  if (!container || container->parent()) return false;
  container->setIgnoresAnchorForPosition(false);
  // With a zero anchor the container's position is the offset itself, which minOffset and the
  // clamping rely on.
  container->setAnchor(Point::Zero);
  container->setPosition(Point::Zero);
  addChild(container);
  _container = container;
  setViewSize(viewSize);
  setSwallowsTouches(false);
  setTouchEnabled(true);
  return true;
}

void ScrollArea::setViewSize(const Size& size) {
  _viewSize = size;
  // Qualified on purpose: the area's own setContentSize would resize the container instead.
  Node::setContentSize(size);
}

void ScrollArea::setContentSize(const Size& size) {
  if (_container) _container->setContentSize(size);
}

Point ScrollArea::offset() const { return _container ? _container->position() : Point::Zero; }

void ScrollArea::placeContainer(const Point& offset) {
  if (_container) _container->setPosition(offset);
}

void ScrollArea::applyOffset(const Point& offset) {
  placeContainer(offset);
  scrolled();
}

void ScrollArea::setOffset(const Point& offset, bool animated) {
  if (!_container) return;
  // A motion still running would overwrite the new offset on its next frame.
  _container->stopMotionByTag(kScrollMotionTag);
  if (!animated) {
    applyOffset(offset);
    return;
  }
  auto* m = new ScrollMotion(this, offset);
  m->autorelease();
  m->setTag(kScrollMotionTag);
  _container->runMotion(m);
}

Point ScrollArea::minOffset() const {
  if (!_container) return Point::Zero;
  const Size& content = _container->contentSize();
  // A view 300 high over content 1000 high at scale 1 gives -700.
  return Point(_viewSize.width - content.width * _container->scaleX(),
               _viewSize.height - content.height * _container->scaleY());
}

Rect ScrollArea::viewRect() const { return nodeToWorld().apply(Rect(Point::Zero, _viewSize)); }

bool ScrollArea::onTouchBegan(Touch* touch) {
  if (isTracking() || !isVisibleInTree() || !viewRect().contains(touch->location())) return false;
  _touchId = touch->id();
  _dragging = false;
  _touchStart = touch->location();
  return true;
}

void ScrollArea::onTouchMoved(Touch* touch) {
  if (touch->id() != _touchId) return;
  Point here = touchToNodeSpace(touch);
  if (!_dragging) {
    if (pointsToInches(touch->location().distance(_touchStart)) < kDragStartInches) return;
    // The drag starts here: the content follows the finger from this point on.
    _dragging = true;
    // Measured from here and not from _touchStart, so the content does not jump by the threshold
    // distance.
    _dragFrom = here;
    _offsetAtDrag = offset();
    _container->stopMotionByTag(kScrollMotionTag);
    return;
  }
  // Built from the saved start, not step by step: a finger that went 50 points past a limit must
  // come back those 50 before the content moves again.
  Point next = _offsetAtDrag + (here - _dragFrom);
  Point now = offset();
  Point lo = minOffset(), hi = maxOffset();
  // The locked axis keeps its present value unclamped, even one that setOffset put out of range.
  if (_direction == ScrollDirection::Vertical) next.x = now.x;
  if (_direction == ScrollDirection::Horizontal) next.y = now.y;
  if (_direction != ScrollDirection::Vertical) next.x = clampAxis(next.x, lo.x, hi.x);
  if (_direction != ScrollDirection::Horizontal) next.y = clampAxis(next.y, lo.y, hi.y);
  if (next != now) applyOffset(next);
}

void ScrollArea::endTouch() {
  _touchId = -1;
  _dragging = false;
}

void ScrollArea::onTouchEnded(Touch* touch) {
  if (touch->id() == _touchId) endTouch();
}

void ScrollArea::onTouchCancelled(Touch* touch) {
  if (touch->id() == _touchId) endTouch();
}

}  // namespace engine
