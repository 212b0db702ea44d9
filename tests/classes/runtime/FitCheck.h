#pragma once

#include <string>

#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "engine/render/LayoutFit.h"
#include "tests/classes/data/DataSet.h"

// What the drawing pass's layout-fit check finds on a built screen (texts wider or taller than their labels,
// nodes wholly off the 640 x 960 screen), one finding a line; empty when it fits. Overlaps and sizeless nodes are
// the picture check's to report: with no art shipped, an item whose layout names no size is one of them.
inline std::string fitProblems(engine::Node* root) {
  std::string out;
  for (const engine::FitFinding& f : engine::LayoutFit::check(root))
    if (f.kind == engine::FitKind::OffScreen || f.kind == engine::FitKind::TooWide ||
        f.kind == engine::FitKind::TooTall)
      out += f.nodePath + ": " + f.text + "\n";
  return out;
}

// The demo world's texts, so layouts are measured with what a player reads.
inline void loadDemoTexts() {
  Singleton<L10NPrototype>::getSingleton()->loadFromJson(data_testing::rapidDataSet("localization.json"));
}
