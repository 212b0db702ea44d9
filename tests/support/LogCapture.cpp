/*
 * Formats entries as level/tag: text lines and writes them to standard error if the test has
 * failed by the time the capture is destroyed.
 */
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <iostream>

namespace testing_support {

LogCapture::LogCapture() = default;

LogCapture::~LogCapture() {
  if (::testing::Test::HasFailure()) std::cerr << "captured log:\n" << dump();
}

std::string LogCapture::dump() const {
  std::string out;
  for (auto& e : _capture.entries())
    out += std::string(engine::logLevelName(e.level)) + "/" + e.tag + ": " + e.text + "\n";
  return out;
}

}  // namespace testing_support
