/*
 * Creates autoreleased cells, which start without an index.
 */
#include "engine/ui/ListCell.h"

namespace engine {

ListCell* ListCell::create() { return makeAutoreleased<ListCell>(); }

}  // namespace engine
