#pragma once

#include <rapidjson/document.h>

#include "data/L10NPrototype.h"
#include "data/Singleton.h"

// Loads short unit texts for the time keys, so expected texts read plainly.
inline void loadTimeUnitTexts() {
  rapidjson::Document d;
  d.Parse(R"({
    "1": {"stringId": "msg_22", "zh": "d"}, "2": {"stringId": "msg_23", "zh": "h"},
    "3": {"stringId": "msg_24", "zh": "m"}, "4": {"stringId": "msg_25", "zh": "s"},
    "5": {"stringId": "msg_37", "zh": "just now"}, "6": {"stringId": "msg_38", "zh": " min ago"},
    "7": {"stringId": "msg_39", "zh": " h ago"}, "8": {"stringId": "msg_40", "zh": " days ago"},
    "9": {"stringId": "msg_41", "zh": "long ago"}})");
  Singleton<L10NPrototype>::getSingleton()->loadFromJson(d);
}
