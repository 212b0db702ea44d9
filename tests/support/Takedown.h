#pragma once

#include <functional>

namespace testing_support {

// What every test program does after each test, once the test's fixture is gone: each layer the program
// links takes down the process-wide state a test may have left (scenes, timers, the manual clock, search
// paths, the Java side, the player, tables, hooks), so that the next test starts as a fresh process would.
enum class TakedownLayer { Engine, Platform, Library, Game, Program };

// First the run ends (the stage ended; timers, main-thread closures and replies in flight dropped), then the
// steps run from the highest layer down (the engine's last), in registration order within a layer. Layers
// register from a static initialiser in an object library the program links (see valemoor_test).
void addTakedown(TakedownLayer layer, std::function<void()> step);
void runTakedown();

}  // namespace testing_support
