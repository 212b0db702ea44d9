/*
 * Keeps one shared set of friend lists and refills it from JSON rows by status; input that is not
 * an array leaves them all empty.
 */
#include "social/FriendsModel.h"

FriendsModel* FriendsModel::share() {
  static FriendsModel model;
  return &model;
}

void FriendsModel::reset(const Json::Value& rows) {
  for (SortFriends& list : _lists) list.clean();
  if (!rows.isArray()) return;
  for (const Json::Value& row : rows) {
    if (!row.isObject() || !row["status"].isInt()) continue;
    int status = row["status"].asInt();
    if (status == 3)
      _lists[0].add(row);
    else if (status == 2)
      _lists[1].add(row);
  }
}
