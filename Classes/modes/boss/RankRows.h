#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

// What the two combat-power ranking rows share.
namespace rank_rows {

// The comma-separated whole numbers of a ranking text, at most `most` of them; a piece that is no whole number
// reads as 0.
std::vector<int> splitInts(const std::string& text, std::size_t most);
// The medal of ranks 1 to 3 with an empty label, else the plain frame (child 4) with the rank; child 5 marks the
// player's own row.
void showRank(engine::Node* rankIcon, engine::Node* rankLabel, int rank, bool own);

}  // namespace rank_rows
