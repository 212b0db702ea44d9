#pragma once

#include <string>
#include <vector>

namespace desktop {

// The closing line of a run, from its transcript: the screens reached (scene ids in the order first entered)
// and the requests answered, by result ("code 0", "error 11", "status 404", "failed", "ok" for an answer
// without a code). Socket pushes are not requests.
//   "summary: 3 screens reached (18, 1, 2); 14 requests: 12 code 0, 2 ok"
std::string summarizeRun(const std::vector<std::string>& lines);

}  // namespace desktop
