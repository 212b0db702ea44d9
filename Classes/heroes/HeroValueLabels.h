#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "data/Card.h"

// The six values the hero tips show, by their label suffix ("_ba_hp1"...) and card member.
namespace hero_values {

inline constexpr int kCount = 6;
inline const char* const kNames[kCount] = {"hp", "ad", "ap", "ar", "mr", "ms"};
inline int Card::*const kMembers[kCount] = {&Card::hp, &Card::ad, &Card::ap, &Card::ar, &Card::mr, &Card::ms};

// Writes a label that the layout may lack.
inline void write(engine::Node* label, const std::string& text) {
  if (label) setLabelText(label, text);
}

}  // namespace hero_values
