#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Node.h"

class RobMainScene;

// The random-plunder cell of the plunder grid: a plain layout; taps reach the screen through the grid.
class RobRandomFormulaCell : public engine::InputLayer {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPieceLayer_RandomCell.ccbi";

  static RobRandomFormulaCell* make(RobMainScene* screen);
  static RobRandomFormulaCell* create();
};

class RobRandomFormulaCellLoader
    : public NodeLoader<RobRandomFormulaCellLoader, RobRandomFormulaCell, engine::LayerBuilder> {};
