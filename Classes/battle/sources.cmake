# Sources of Classes/battle.
set(GAME_BATTLE_SOURCES)
