/*
 * Loads the random-plunder cell from its layout, giving null if that fails; the screen argument is
 * not used.
 */
#include "modes/arena/RobRandomFormulaCell.h"

#include "base/LoadCCB.h"

RobRandomFormulaCell* RobRandomFormulaCell::create() { return engine::makeAutoreleased<RobRandomFormulaCell>(); }

RobRandomFormulaCell* RobRandomFormulaCell::make(RobMainScene*) {
  return dynamic_cast<RobRandomFormulaCell*>(
      loadCCB(kLayout, "RobRandomFormulaCell", RobRandomFormulaCellLoader::loader()));
}
