/*
 * Gives a test its own writable folder and resolves fixture folders, handing out both paths with a
 * trailing slash.
 */
#include "tests/support/TempDirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/services/Files.h"
#include "engine/services/Settings.h"

namespace testing_support {

TempWritableDir::TempWritableDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "valemoor-XXXXXX").string();
  // mkdtemp() fills in the X's of tmpl in place.
  char* made = mkdtemp(tmpl.data());
  _path = (made ? std::string(made) : tmpl) + "/";
  engine::Files::shared().setWritablePath(_path);
  // Has to follow setWritablePath(), so that the settings are read from the new folder.
  engine::Settings::shared().reloadFromDisk();
}

TempWritableDir::~TempWritableDir() {
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

std::string fixturePath(const std::string& relative) {
  std::string root = VALEMOOR_FIXTURES_DIR;
  std::string p = root + "/" + relative;
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

}  // namespace testing_support
