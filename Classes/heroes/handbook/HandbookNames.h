#pragma once

// The names the handbook screens use: channel message types, tutorial events and localisation keys.

namespace handbook_message {

inline constexpr const char* kGetHandbook = "CSQ_GetHandbook";
inline constexpr const char* kGetEquipbook = "CSQ_GetEquipbook";

}  // namespace handbook_message

namespace handbook_tutorial {

inline constexpr const char* kHeroBook = "hero-book";
inline constexpr const char* kEquipBook = "equip-book";
inline constexpr const char* kConfirmRegion = "confirm-region";

}  // namespace handbook_tutorial
