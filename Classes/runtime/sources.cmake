# Sources of Classes/runtime.
set(GAME_RUNTIME_SOURCES)
