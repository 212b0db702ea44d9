#pragma once

#include <string>

// What the player sees of a server error: its description, or "errorCode:" and the code when there is none.
inline std::string errorCodeText(int code, const std::string& desc) {
  return desc.empty() ? "errorCode:" + std::to_string(code) : desc;
}
