/*
 * Completion schedules the held callback and does nothing when none is set.
 */
#include "runtime/UIWithOnCompleteCallback.h"

void UIWithOnCompleteCallback::onComplete() {
  if (_onCompleteCallback) _onCompleteCallback->scheduleOnce();
}
