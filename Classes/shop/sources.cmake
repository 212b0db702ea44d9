# Sources of Classes/shop.
set(GAME_SHOP_SOURCES)
