/*
 * Leaves the touch router on destruction and, unless overridden, claims no touch.
 */
#include "engine/input/TouchHandler.h"

#include "engine/input/TouchRouter.h"

namespace engine {

TouchHandler::~TouchHandler() { TouchRouter::shared().remove(this); }

bool TouchHandler::onTouchBegan(Touch*) { return false; }

}  // namespace engine
