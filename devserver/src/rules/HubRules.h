#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

namespace devserver::rules {

// The hub's servlets: the notice poll and mailbox, the explore entry, the daily reward and the three energy
// windows, tutorial reports, the arena reward and the VIP tasks.
class HubRules {
 public:
  // "NoticeServlet": an empty body (the mailbox) lists every role notice, "data={}" (the poll) those not yet
  // sent on this session; the banners when they changed.
  static ServletReply notices(ServletCall& call);
  // "NoticeServlet" type 1 {"noticeId"}: a mail's gems ("parm3"), gold ("parm4") and items ("parm5", "id,count"
  // joined by "|") taken; the mail stays as type 101, read, without them; "drop". Refused for a notice the role
  // does not hold, one that is no mail, or one already taken.
  static ServletReply claimMail(ServletCall& call);
  // "PVEServlet" type 1: every campaign record and the current map.
  static ServletReply enterExplore(ServletCall& call);
  // "RoleBaseServlet" type 1: id 1 the daily reward, ids 2, 3, 5 the energy windows 1 to 3.
  static ServletReply dailyReward(ServletCall& call);
  // "RoleBaseServlet" type 2: a done tutorial, "<name>,group<N>".
  static ServletReply tutorialDone(ServletCall& call);
  // "CompeteServlet" type 4: the reward of the arena rank held at the last daily reset.
  static ServletReply arenaReward(ServletCall& call);
  // "VipServlet" type 1: the done VIP tasks.
  static ServletReply vipTasks(ServletCall& call);
};

}  // namespace devserver::rules
