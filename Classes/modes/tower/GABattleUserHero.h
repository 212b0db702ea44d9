#pragma once

#include "modes/tower/GABattleHero.h"

// One of the player's own heroes of a tower run.
struct GABattleUserHero : GABattleHero {};
