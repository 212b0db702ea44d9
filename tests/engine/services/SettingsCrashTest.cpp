/*
 * Lets a child process set and flush settings in a loop until it is killed, then reads the file in
 * the parent. Both keys written in a step depend on the same number, so a file mixing two steps
 * would show up as a blob that does not match its step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/Settings.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDirs.h"

using engine::Settings;
using testing_support::killWhileWorking;
using testing_support::ReportStep;

namespace {

// The long run of one letter gives each flush plenty to write, and the number at the end tells
// apart steps that share a letter: steps 1 and 27 both use 'b'.
std::string blobOf(long step) { return std::string(20000, static_cast<char>('a' + step % 26)) + std::to_string(step); }

}  // namespace

// Settings killed while being flushed: the file read afterwards is one whole flush, the last one or a later one.
TEST(SettingsCrash, KilledWhileFlushingLeavesTheLastFlushWhole) {
  testing_support::TempWritableDir dir;
  const long last = killWhileWorking(
      [](const ReportStep& report) {
        for (long step = 0; step < 1000000; ++step) {
          Settings::shared().setInt64("step", step);
          Settings::shared().setString("blob", blobOf(step));
          // A step is reported only once its flush has succeeded, so the last reported step is a
          // lower bound for what the file must hold.
          if (Settings::shared().flush()) report(step);
        }
      },
      100);
  ASSERT_GE(last, 99);

  // The sets happened in the child, so this process has to read the file to see them.
  Settings::shared().reloadFromDisk();
  const long stored = static_cast<long>(Settings::shared().getInt64("step", -1));
  EXPECT_GE(stored, last);
  EXPECT_EQ(Settings::shared().getString("blob"), blobOf(stored));
}
