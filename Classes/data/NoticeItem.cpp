/*
 * Fills a notice or mail from one JSON element. updateFromJson reads the type first, because it
 * decides whether the title and rewards are read too; rewards come from three members, two holding
 * plain amounts and one a packed list.
 */
#include "data/NoticeItem.h"

#include <json/value.h>

#include "base/StringUtil.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"

namespace {

const std::string kEmpty;

// Item ids under which mails pay out gems and gold.
constexpr int kGemsItemId = 999998;
constexpr int kGoldItemId = 999999;

}  // namespace

NoticeItem NoticeItem::createFromJson(const Json::Value& json) {
  NoticeItem notice;
  notice.updateFromJson(json);
  return notice;
}

void NoticeItem::updateFromJson(const Json::Value& json) {
  // readMailRewards only appends, and a mail that turns into a notice must not keep old rewards.
  _rewards.clear();
  id = readJsonValue("id", json, 0);
  type = readJsonValue("type", json, 0);
  parm1 = readJsonValue("parm1", json, kEmpty);
  isNew = readJsonValue("status", json, 0) == 1;
  createTime = readJsonValue("createTime", json, 0);
  revengeId = decimalValue(readJsonValue("parm2", json, kEmpty));
  if (getCategory() == 2) {
    readJsonText("title", json, title);
    readMailRewards(json);
  } else {
    title.clear();
  }
}

void NoticeItem::readMailRewards(const Json::Value& json) {
  int gems = decimalValue(readJsonValue("parm3", json, kEmpty));
  int gold = decimalValue(readJsonValue("parm4", json, kEmpty));
  if (gems > 0) _rewards.emplace_back(kGemsItemId, gems);
  if (gold > 0) _rewards.emplace_back(kGoldItemId, gold);
  for (const std::string& piece : split(readJsonValue("parm5", json, kEmpty), "|")) {
    // "5,2|7" gives the reward (5, 2) and drops "7", which has no count.
    std::vector<std::string> parts = split(piece, ",");
    if (parts.size() == 2) _rewards.emplace_back(decimalValue(parts[0]), decimalValue(parts[1]));
  }
}

std::string NoticeItem::getTitle() const {
  // Type 7 looks up "noticetitle7" and, where the table lacks it, shows that key.
  return title.empty() ? localizedString("noticetitle" + std::to_string(type)) : title;
}
