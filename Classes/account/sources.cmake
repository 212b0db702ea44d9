# Sources of Classes/account.
set(GAME_ACCOUNT_SOURCES)
