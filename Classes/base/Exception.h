#pragma once

#include <exception>
#include <string>

// The error the date and time types throw: one printf-style message of at most 511 characters.
class Exception : public std::exception {
 public:
  explicit Exception(const char* format, ...) __attribute__((format(printf, 2, 3)));
  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& message() const { return _message; }

 private:
  std::string _message;
};
