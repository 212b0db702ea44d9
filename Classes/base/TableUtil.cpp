/*
 * Moves scroll views by computing a container offset, clamping it with adjustTableOffset() where
 * it could leave the range, and setting it. Reloading follows the same path but must read the old
 * offset and minimum first. The slide-in animation moves row contents instead of the container,
 * and the last function only returns an offset for the caller to set.
 */
#include "base/TableUtil.h"

#include <algorithm>

#include "engine/scene/Motion.h"

namespace {

float clampTo(float v, float low, float high) { return std::min(std::max(v, low), high); }

}  // namespace

void adjustTableOffset(engine::ScrollArea* view, engine::Point& offset) {
  const engine::Point min = view->minOffset();  // view - content: positive when the view is larger
  if (view->direction() == engine::ScrollDirection::Vertical) {
    offset.x = min.x;
    // A view 300 high over content of 500 has min.y -200, so y stays in [-200, 0]. Over content of
    // 100 min.y is 200, both bounds are 200 and the content cannot move.
    offset.y = clampTo(offset.y, min.y, min.y > 0 ? min.y : 0);
  } else {
    offset.y = min.y;
    offset.x = clampTo(offset.x, min.x, min.x > 0 ? min.x : 0);
  }
}

void reloadTableData(engine::CellList* view, bool keepRows) {
  engine::Point offset = view->offset();
  // Read before the reload, which can change the content size and with it the minimum.
  const engine::Point oldMin = view->minOffset();
  view->reloadData();
  // Keeps the distance from the minimum: when content grows from 500 to 600 in a view of 300, the
  // minimum goes from -200 to -300 and an offset of -150 becomes -250.
  if (keepRows) offset = offset + (view->minOffset() - oldMin);
  adjustTableOffset(view, offset);
  view->setOffset(offset, false);
}

void tableScrollToTop(engine::ScrollArea* view, bool animated) { view->setOffset(view->minOffset(), animated); }

void tableScrollToTail(engine::ScrollArea* view, bool animated) {
  engine::Point offset = view->maxOffset();
  // When the content is smaller than the view, the clamp turns the maximum into the minimum, so
  // the view does not jump.
  adjustTableOffset(view, offset);
  view->setOffset(offset, animated);
}

void tableAppendOffsetX(engine::ScrollArea* view, float d, bool animated) {
  engine::Point offset = view->offset();
  offset.x += d;
  adjustTableOffset(view, offset);
  view->setOffset(offset, animated);
}

void tableAppendOffsetY(engine::ScrollArea* view, float d, bool animated) {
  engine::Point offset = view->offset();
  offset.y += d;
  adjustTableOffset(view, offset);
  view->setOffset(offset, animated);
}

void OnEnterAnimation(engine::CellList* view) {
  const auto& rows = view->container()->children();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::Node* content = rows[i]->childByTag(1);
    if (!content) continue;
    // Row 0 starts 550 to the right and row 3 starts 1060. The duration below grows with the
    // distance, 0.15 and about 0.29, so the rows share one average speed and arrive one after
    // another.
    const float d = 170.0f * static_cast<float>(i) + 550.0f;
    content->setPosition(content->position() + engine::Point(d, 0));
    // Moves back by exactly the shift above, so the content ends where the layout had it.
    content->runMotion(engine::motion::easeIn(engine::motion::moveBy(d / 3666.6667f, engine::Point(-d, 0)), 0.25f));
  }
}

engine::Point adjustedOffsetForVerticalTableView(engine::CellList* view, int height) {
  engine::Point offset = view->offset();
  int total = 0;
  if (engine::CellSource* source = view->source()) {
    const int count = source->cellCount(view);
    // The sum drops its fraction after each row: two rows of 10.5 make 20, not 21.
    for (int i = 0; i < count; ++i)
      total = static_cast<int>(static_cast<float>(total) + source->cellSizeAt(view, i).height);
  }
  // For height 300, a total of 500 at offset -250 reaches only 250, so the offset becomes -200; a
  // total of 100 always gives 200. Without a source the total is 0.
  if (offset.y + static_cast<float>(total) < static_cast<float>(height) || total < height)
    offset.y = static_cast<float>(height - total);
  return offset;
}
