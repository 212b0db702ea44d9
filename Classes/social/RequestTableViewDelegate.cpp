/*
 * Lets through any catalog entry whose type is not text.
 */
#include "social/RequestTableViewDelegate.h"

#include "social/Message.h"

bool RequestTableViewDelegate::takes(int type) const { return type != Message::kText; }
