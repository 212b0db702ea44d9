/*
 * Makes autoreleased items, so whoever keeps one must retain it.
 */
#include "account/SettingItem.h"

SettingItem* SettingItem::create(const std::string& title, CallbackHelper* action) {
  auto* item = new SettingItem(title, action);
  item->autorelease();
  return item;
}
