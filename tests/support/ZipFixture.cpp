/*
 * Builds a zip archive from in-memory entries, written one after another, and stops at the first
 * failure.
 */
#include "tests/support/ZipFixture.h"

#include <zip.h>

namespace testing_support {

bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zf) return false;
  bool ok = true;
  for (const auto& [name, content] : entries) {
    zip_fileinfo info = {};
    if (zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0) != ZIP_OK) {
      ok = false;
      break;
    }
    // Empty content, as for a folder entry, needs no write; the entry is still opened and closed.
    if (!content.empty() && zipWriteInFileInZip(zf, content.data(), static_cast<unsigned>(content.size())) != ZIP_OK) {
      ok = false;
    }
    if (zipCloseFileInZip(zf) != ZIP_OK) ok = false;
    if (!ok) break;
  }
  // Runs after a failed entry too, because it releases the archive handle.
  if (zipClose(zf, nullptr) != ZIP_OK) ok = false;
  return ok;
}

}  // namespace testing_support
