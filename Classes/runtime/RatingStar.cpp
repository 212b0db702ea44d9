/*
 * Shows a star rating at once, or reveals it by chaining one timeline per star. The callback is
 * retained once in setRating and passed from step to step until playStar goes past the rating and
 * runs it; if the widget has gone by then, it is released without running.
 */
#include "runtime/RatingStar.h"

#include <algorithm>
#include <string>

#include "base/LayoutMembers.h"
#include "runtime/AnimationUtil.h"

RatingStar* RatingStar::create() { return engine::makeAutoreleased<RatingStar>(); }

void RatingStar::setRating(int n, bool animate, CallbackHelper* cb) {
  // Only the upper end is limited: 5 becomes 3, while 0 makes playStar(1) finish at once.
  _rating = std::min(n, kStars);
  if (animate) {
    if (cb) cb->retain();
    playStar(1, cb);
    return;
  }
  for (int i = 1; i <= kStars; ++i)
    if (engine::Node* picture = nodeByTagPath(this, {i, 1})) picture->setVisible(n >= i);
}

void RatingStar::playStar(int i, CallbackHelper* cb) {
  if (i > _rating) {
    if (cb) {
      cb->run();
      cb->release();
    }
    return;
  }
  // Without the timeline the next step comes on the next frame, when the widget may be gone.
  engine::WeakRef<RatingStar> self(this);
  auto next = CallbackHelper::create([self, i, cb] {
    if (RatingStar* star = self.get())
      star->playStar(i + 1, cb);
    else if (cb)
      cb->release();
  });
  playCCBAnimation(this, ("star" + std::to_string(i)).c_str(), next);
}
