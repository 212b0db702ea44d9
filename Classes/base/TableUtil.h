#pragma once

#include "engine/ui/CellList.h"
#include "engine/ui/ScrollArea.h"

// Scrolling helpers of table and grid views (a grid is a cell list too). Offsets are container offsets.

// Clamps into the scroll range: a vertical view keeps x at the minimum and y in [min, 0] (at the minimum
// when the view is taller than its content, so short lists stay at the top); other views the same across.
void adjustTableOffset(engine::ScrollArea* view, engine::Point& offset);
// Reloads and keeps the scroll position without animation; keepRows also keeps the same rows in place when
// rows are added or removed above them.
void reloadTableData(engine::CellList* view, bool keepRows);
void tableScrollToTop(engine::ScrollArea* view, bool animated);
void tableScrollToTail(engine::ScrollArea* view, bool animated);
void tableAppendOffsetX(engine::ScrollArea* view, float d, bool animated);
void tableAppendOffsetY(engine::ScrollArea* view, float d, bool animated);
// Slides each row's child of tag 1 in from the right, later rows from further away.
void OnEnterAnimation(engine::CellList* view);
// The current offset, corrected so that rows shorter in total than height stay at the top.
engine::Point adjustedOffsetForVerticalTableView(engine::CellList* view, int height);
