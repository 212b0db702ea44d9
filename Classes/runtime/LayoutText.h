#pragma once

#include <string>

// A layout text as it shows: when it holds the marker "@string\", the localised text of the key after the marker
// (whatever comes before the marker is dropped; a missing key shows the key); otherwise the text unchanged.
std::string localizedLayoutText(const std::string& text);
