/*
 * Sends each press straight to the shared key router, with no platform input event involved.
 */
#include "tests/support/KeyInjector.h"

#include "engine/input/KeyRouter.h"

namespace testing_support {

void KeyInjector::back() { engine::KeyRouter::shared().dispatch(engine::Key::Back); }

void KeyInjector::menu() { engine::KeyRouter::shared().dispatch(engine::Key::Menu); }

}  // namespace testing_support
