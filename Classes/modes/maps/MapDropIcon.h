#pragma once

#include <string>

namespace engine {
class Node;
}

// Fills one drop slot of a map's detail: a sprite with its text label (tag 1) and rarity frame (tag 2). An
// equipment (400000-499999) or hero (500000-599999) id with its row shows the row's icon, rarity and name; any
// other value shows the picture "<value>.png" (only a plain name), hides the frame and shows the text "show<value>".
void fillMapDropIcon(engine::Node* slot, const std::string& value);
