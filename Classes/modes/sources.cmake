# Sources of Classes/modes.
set(GAME_MODES_SOURCES)
