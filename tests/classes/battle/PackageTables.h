#pragma once

#include <string>

// The battle's tables (heroes, NPCs, buffs, skills, story lines) filled from the local server's package, and
// the file paths the game searches for battle layouts, over a source tree. For tests, the fuzz target and the
// benchmark; false when a table cannot be read.
namespace battle_testing {

bool loadPackageTables(const std::string& sourceDir);
// The packaged resources as the game finds them, with the given folder searched first.
void useResources(const std::string& sourceDir, const std::string& firstSearched);

}  // namespace battle_testing
