/*
 * Takes the handler out of the router on destruction, which holds only a plain pointer to it.
 */
#include "engine/input/KeyHandler.h"

#include "engine/input/KeyRouter.h"

namespace engine {

KeyHandler::~KeyHandler() { KeyRouter::shared().remove(this); }

}  // namespace engine
