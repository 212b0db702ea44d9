# Sources of Classes/heroes.
set(GAME_HEROES_SOURCES)
