#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Temporary files written beside their target and renamed over it: "<target>.tmp.<process id>.<n>", with an
// extension after it where a reader needs one. A process killed while it writes one leaves it behind; a later
// process sweeps those of processes no longer running. Any thread.
class TempFiles {
 public:
  // A name of this process's kind for a temporary beside target, new on every call.
  // extension is "" or "." and letters or digits (".zip").
  static std::string nameFor(const std::string& target, const std::string& extension = "");
  // Creates a new temporary file beside target (exclusive, mode 0644) and puts its name in *temp; the open
  // descriptor, or -1 on failure.
  static int create(const std::string& target, std::string* temp, const std::string& extension = "");
  // Whether the file name is a temporary of a process that no longer runs.
  static bool isStale(const std::string& fileName);
  // Removes the stale temporaries in the folder, and in its subfolders when recursive (links are not
  // followed); returns how many went.
  static std::size_t sweep(const std::string& folder, bool recursive);
  // sweep(folder, false), the first time this process asks for the folder.
  static void sweepOnce(const std::string& folder);
};

}  // namespace engine
