/*
 * Finds a cell's row by its tag and passes highlighting on to it; a cell without a BaseTableCell
 * under that tag is left alone.
 */
#include "social/SocialTableSource.h"

BaseTableCell* SocialTableSource::rowOf(engine::ListCell* cell) {
  return cell ? dynamic_cast<BaseTableCell*>(cell->childByTag(BaseTableCell::kRowTag)) : nullptr;
}

void SocialTableSource::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (BaseTableCell* row = rowOf(cell)) row->setHiglight(true);
}

void SocialTableSource::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (BaseTableCell* row = rowOf(cell)) row->setHiglight(false);
}
