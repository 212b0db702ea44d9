# Sources of Classes/data.
set(GAME_DATA_SOURCES)
