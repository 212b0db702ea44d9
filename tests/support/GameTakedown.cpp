#include "tests/support/Takedown.h"

namespace {

// The game's part.
void takeDownGame() {}

const bool kRegistered = (testing_support::addTakedown(testing_support::TakedownLayer::Game, takeDownGame), true);

}  // namespace
