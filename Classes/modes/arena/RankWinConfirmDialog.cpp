/*
 * Builds the arena victory tip by loading the shared confirm dialog layout and writing three
 * values into nodes found by tag path.
 */
#include "modes/arena/RankWinConfirmDialog.h"

#include <algorithm>

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "net/HttpHost.h"
#include "runtime/ConfirmDialog.h"
#include "runtime/Countdown.h"

namespace {

constexpr long long kDaySeconds = 86400;
constexpr std::size_t kCountdownLength = 5;

}  // namespace

ConfirmDialog* RankWinConfirmDialog::create(int rank, int challengesLeft, long long rewardTime) {
  auto* dialog = dynamic_cast<ConfirmDialog*>(loadCCB(kLayout, "ConfirmDialog", ConfirmDialogBuilderLoader::loader()));
  if (!dialog) return nullptr;
  // A layout without this panel still gives a dialog, only with its texts unfilled.
  engine::Node* panel = nodeByTagPath(dialog, {1, 1, 1});
  if (!panel) return dialog;
  setLabelText(panel->childByTag(3), itostr(rank));
  setLabelText(nodeByTagPath(panel, {1, 1}), itostr(challengesLeft));
  long long left = rewardTime - HttpHost::Host()->getServerTimeSec();
  // The comparison is strict: 86400 seconds left still shows the countdown, while 200000 shows
  // whole days, 200000 / 86400 = 2.
  bool days = left > kDaySeconds;
  if (engine::Node* daysNode = panel->childByTag(4)) daysNode->setVisible(days);
  engine::Node* time = nodeByTagPath(panel, {2, 2});
  if (days) {
    setLabelText(time, itostr(static_cast<int>(left / kDaySeconds)));
  } else {
    // A reward time already passed counts as 0.
    setLabelText(time, secondsToCountDownString(static_cast<int>(std::max(0LL, left))).substr(0, kCountdownLength));
  }
  return dialog;
}
