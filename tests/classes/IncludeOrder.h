#pragma once

#include <string>
#include <vector>

// The order of the game's folders: each may include only those under it (features side by side, which include
// one another only where a listed road needs it), and nothing includes the application's assembly.
namespace include_order {

// One include of the game's code that goes against the order.
struct Finding {
  std::string file;     // relative to Classes/
  int line = 0;         // 1-based
  std::string include;  // as written between the quotes
  std::string text() const;
};

// A feature folder's include of another feature's header that a road of the game needs.
struct Crossing {
  const char* from;    // folder prefix of the including file ("modes/")
  const char* header;  // the included header ("battle/BattleScene.h")
  const char* why;
};
const std::vector<Crossing>& crossings();

// The room of a path relative to Classes/ ("modes/explore/ExploreScene.cpp" -> "modes"); 0 for none of the
// game's folders, else its place in the order (1 for base up to 6 for app).
int rank(const std::string& path);

// The findings of one file's text, given its path relative to Classes/.
std::vector<Finding> check(const std::string& file, const std::string& text,
                           const std::vector<Crossing>& allowed = crossings());
// The findings of every .h and .cpp file under the folder (the game's Classes/).
std::vector<Finding> checkTree(const std::string& classesDir, const std::vector<Crossing>& allowed = crossings());

}  // namespace include_order
