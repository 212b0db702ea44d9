#pragma once

#include <functional>

namespace testing_support {

// Crash tests: runs work in a child process that reports each step it has finished, and kills the child
// (SIGKILL, so nothing is flushed or cleaned up) as soon as it has reported `killAfter` steps, somewhere in
// the middle of its next step. Returns the last step the child reported, -1 when it reported none; fails the
// test when the child ends by itself.
using ReportStep = std::function<void(long step)>;
long killWhileWorking(const std::function<void(const ReportStep& report)>& work, long killAfter);

// The id of a child process that has ended and been reaped: what names left by an earlier run carry.
long finishedProcessId();

}  // namespace testing_support
