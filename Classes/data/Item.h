#pragma once

// An owned item stack: unique id, item-table id (1xxxxx items, 2xxxxx recipes, 3xxxxx pieces) and count.
class Item {
 public:
  Item() = default;
  Item(int id, int itemId, int itemNum) : id(id), itemId(itemId), itemNum(itemNum) {}

  // The empty stack, every field 0; never modified.
  static const Item& Null();
  bool isNull() const { return id == Null().id; }
  bool operator==(const Item& o) const { return id == o.id; }

  int id = 0;
  int itemId = 0;
  int itemNum = 0;
};
