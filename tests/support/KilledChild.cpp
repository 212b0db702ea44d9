/*
 * Runs work in a forked child that writes step numbers to a pipe, which the parent counts to
 * choose the moment of the kill.
 */
#include "tests/support/KilledChild.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Gathers one whole number even if read() returns it in pieces; false at the end of the pipe or on
// an error.
bool readStep(int fd, long* step) {
  char* p = reinterpret_cast<char*>(step);
  std::size_t got = 0;
  while (got < sizeof *step) {
    ssize_t n = ::read(fd, p + got, sizeof *step - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

long killWhileWorking(const std::function<void(const ReportStep& report)>& work, long killAfter) {
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "no pipe";
    return -1;
  }
  pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "no child process";
    return -1;
  }
  if (child == 0) {
    ::close(fds[0]);
    // The child leaves only through _exit, so it never returns into the test runner or flushes
    // buffers copied from the parent.
    work([fd = fds[1]](long step) {
      if (::write(fd, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) ::_exit(3);
    });
    ::_exit(2);
  }
  ::close(fds[1]);
  // With killAfter 3 the loop stops after three reports, but the result may be a later step that
  // the child finished before the signal arrived.
  long last = -1;
  long step = 0;
  long seen = 0;
  while (seen < killAfter && readStep(fds[0], &step)) {
    last = step;
    ++seen;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Steps reported between the last read and the kill still count as finished.
  while (readStep(fds[0], &step)) last = step;
  ::close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
  return last;
}

long finishedProcessId() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  EXPECT_GT(child, 0) << "no child process";
  int status = 0;
  // Reaping removes the zombie, so the id no longer belongs to a process.
  if (child > 0) ::waitpid(child, &status, 0);
  return static_cast<long>(child);
}

}  // namespace testing_support
