#pragma once

#include <string>

namespace engine {
class Node;
}

// A tool tip with the text added to the parent and shown; nothing without a parent.
void showModeHint(engine::Node* parent, const std::string& text);
