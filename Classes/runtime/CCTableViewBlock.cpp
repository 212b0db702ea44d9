/*
 * Builds a cell list and registers it with the touch router as a swallowing receiver.
 */
#include "runtime/CCTableViewBlock.h"

#include "engine/input/TouchRouter.h"

CCTableViewBlock* CCTableViewBlock::create(engine::CellSource* dataSource, const engine::Size& viewSize,
                                           engine::Node* container) {
  auto* view = new CCTableViewBlock();
  // Runs before autorelease, while the new view still holds its initial reference.
  view->initWithSource(dataSource, viewSize, container);  // sets the source and lays the cells out
  view->autorelease();
  return view;
}

CCTableViewBlock* CCTableViewBlock::create(engine::CellSource* dataSource, const engine::Size& viewSize) {
  return create(dataSource, viewSize, nullptr);
}

// The last argument asks the router to swallow claimed touches.
void CCTableViewBlock::registerForTouches() { engine::TouchRouter::shared().add(this, touchPriority(), true); }
