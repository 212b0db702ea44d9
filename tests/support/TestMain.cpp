#include <gtest/gtest.h>

#include "tests/support/Takedown.h"

namespace {

// Runs the takedown after each test, when the test object and its fixture are gone.
class TakedownListener : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { testing_support::runTakedown(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TakedownListener);
  return RUN_ALL_TESTS();
}
