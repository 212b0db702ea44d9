# Sources of Classes/net.
set(GAME_NET_SOURCES)
