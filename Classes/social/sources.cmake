# Sources of Classes/social.
set(GAME_SOCIAL_SOURCES)
