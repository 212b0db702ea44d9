set(GAME_SHOP_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/OfferWallTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopDialogsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopModelsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThingsManagerTest.cpp)
