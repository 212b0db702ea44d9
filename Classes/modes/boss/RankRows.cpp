/*
 * Parses the number lists of the combat-power rankings and sets the medal, frame and own-row mark
 * of a ranking row.
 */
#include "modes/boss/RankRows.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/LayoutMembers.h"
#include "engine/scene/Node.h"

namespace rank_rows {

namespace {

int toInt(const std::string& piece) {
  if (piece.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(piece.c_str(), &end, 10);
  // The whole piece must be a number within int, so "12a" and "99999999999" both give 0.
  if (errno != 0 || end == piece.c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

}  // namespace

std::vector<int> splitInts(const std::string& text, std::size_t most) {
  std::vector<int> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  // Empty pieces keep their place: "5,,7" gives 5, 0, 7, and with most = 2 it gives 5, 0.
  while (out.size() < most) {
    const std::size_t comma = text.find(',', start);
    out.push_back(toInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

void showRank(engine::Node* rankIcon, engine::Node* rankLabel, int rank, bool own) {
  // Rows are reused, so whatever the previous rank showed is hidden first.
  if (rankIcon)
    for (engine::Node* child : rankIcon->children()) child->setVisible(false);
  const bool medal = rank >= 1 && rank <= 3;
  // Rank 2 shows child 2 with an empty label; rank 12 shows child 4 and "12".
  if (engine::Node* shown = rankIcon ? rankIcon->childByTag(medal ? rank : 4) : nullptr) shown->setVisible(true);
  if (rankLabel) setLabelText(rankLabel, medal ? std::string() : std::to_string(rank));
  if (own)
    if (engine::Node* mark = rankIcon ? rankIcon->childByTag(5) : nullptr) mark->setVisible(true);
}

}  // namespace rank_rows
