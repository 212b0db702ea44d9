/*
 * Formats the message in a fixed stack buffer, cutting longer text and leaving it empty when
 * formatting fails.
 */
#include "base/Exception.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr std::size_t kMaxMessage = 511;
}

Exception::Exception(const char* format, ...) {
  char buffer[kMaxMessage + 1];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  _message = n < 0 ? std::string() : std::string(buffer);
}
