#pragma once

#include <string>

namespace engine {

// Anything that shows one text: the labels.
class TextHolder {
 public:
  virtual ~TextHolder() = default;
  virtual void setText(const std::string& text) = 0;
  virtual const std::string& text() const = 0;
};

}  // namespace engine
