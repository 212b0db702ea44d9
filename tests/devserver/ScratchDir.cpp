/*
 * Makes a uniquely named folder under the system's temp directory and removes its whole tree on
 * destruction.
 */
#include "tests/devserver/ScratchDir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace devserver_test {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "devserver-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name; an empty path marks
  // failure.
  _path = mkdtemp(pattern.data()) ? pattern : "";
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

}  // namespace devserver_test
