#pragma once

#include <string>
#include <utility>
#include <vector>

#include <json/forwards.h>

// A notice or mail of the player. Types 100 and 101 are mails (category 2), any other a notice
// (category 1); mails carry a title and rewards.
class NoticeItem {
 public:
  // (item id, count)
  using Reward = std::pair<int, int>;

  // An empty notice with the element applied.
  static NoticeItem createFromJson(const Json::Value& json);
  // Reads the element afresh: a member that is missing or of the wrong type reads as 0 or empty, except
  // the mail title, which then stays as it was. The rewards are rebuilt.
  void updateFromJson(const Json::Value& json);

  int getCategory() const { return type == 100 || type == 101 ? 2 : 1; }
  // The title; when empty the localised "noticetitle<type>".
  std::string getTitle() const;
  bool canRevenge() const { return revengeId != 0; }
  const std::vector<Reward>& getRewardList() const { return _rewards; }
  bool canReward() const { return !_rewards.empty(); }
  // A mail of type 101 whose rewards have been taken.
  bool hasBeenReward() const { return type == 101 && _rewards.empty(); }

  int id = 0;
  int type = 0;
  std::string title;
  std::string parm1;
  bool isNew = false;  // "status" 1
  int createTime = 0;  // server seconds
  int revengeId = 0;   // from "parm2"

 private:
  void readMailRewards(const Json::Value& json);

  std::vector<Reward> _rewards;
};
