/*
 * Walks a zip archive with minizip and writes its entries below a folder, giving up at the first
 * failure. unpack owns the archive handle and moves its cursor; unpackCurrent checks the name of
 * the entry under the cursor, then creates a directory or copies the data. The helpers share that
 * one cursor, so an entry is opened, read and closed before the cursor moves on.
 */
#include "net/ZipUnpacker.h"

#include <unzip.h>

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "net/WWWGet.h"

namespace {

const char kTag[] = "WWWGet";

// Creates the folders above a file entry that the archive does not list itself.
bool createParents(const std::string& folder, const std::string& name) {
  // For "a/b/c.png" this creates "a/" and then "a/b/" below the folder, outermost first; a name
  // without a slash creates nothing.
  for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    if (!WWWGet::createDirectory(folder + name.substr(0, slash + 1))) return false;
  return true;
}

bool copyEntry(unzFile zip, const std::string& target) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  std::FILE* out = std::fopen(target.c_str(), "wb");
  bool ok = out != nullptr;
  std::vector<char> chunk(ZipUnpacker::kChunkBytes);
  // Zero bytes read ends the entry normally, a negative count is a read error, and a short write
  // ends the loop as a failure. When the target could not be opened the loop is skipped, but the
  // entry is still closed below.
  while (ok) {
    int n = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (n < 0) ok = false;
    if (n <= 0) break;
    ok = std::fwrite(chunk.data(), 1, static_cast<std::size_t>(n), out) == static_cast<std::size_t>(n);
  }
  // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
  if (out && std::fclose(out) != 0) ok = false;
  // A damaged entry shows here as a checksum mismatch.
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  return ok;
}

bool unpackCurrent(unzFile zip, const std::string& zipPath, const std::string& folder) {
  unz_file_info64 info;
  char name[ZipUnpacker::kMaxNameBytes + 1] = {};
  if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  // size_filename is the full stored length even when the buffer received only part of the name,
  // so this catches truncation.
  if (info.size_filename > ZipUnpacker::kMaxNameBytes) {
    engine::Log::write(engine::LogLevel::Warn, kTag, "package entry name too long");
    return false;
  }
  // Built from the stored length, so an embedded zero byte stays in the string for the name check
  // to find.
  std::string entry(name, info.size_filename);
  std::string target = folder + entry;
  if (!ZipUnpacker::isSafeEntryName(entry) || target == zipPath) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "package entry refused: %s", entry.c_str());
    return false;
  }
  if (entry.back() == '/') return WWWGet::createDirectory(target);
  return createParents(folder, entry) && copyEntry(zip, target);
}

}  // namespace

bool ZipUnpacker::isSafeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  if (name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // "a/../b" is refused at its second component, while "a..b" passes. With "<=", a trailing slash
  // gives one last empty component, which is harmless.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::size_t end = slash == std::string::npos ? name.size() : slash;
    if (name.compare(start, end - start, "..") == 0) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

bool ZipUnpacker::unpack(const std::string& zipPath, const std::string& folder) {
  unzFile zip = unzOpen64(zipPath.c_str());
  if (!zip) return false;
  unz_global_info64 global;
  bool ok = unzGetGlobalInfo64(zip, &global) == UNZ_OK;
  // An archive without entries starts at the end of the list, so the loop is skipped and the
  // result is true.
  int step = ok && global.number_entry > 0 ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE;
  if (ok && global.number_entry > 0 && step != UNZ_OK) ok = false;
  while (ok && step == UNZ_OK) {
    ok = unpackCurrent(zip, zipPath, folder);
    if (!ok) break;
    step = unzGoToNextFile(zip);
    if (step != UNZ_OK && step != UNZ_END_OF_LIST_OF_FILE) ok = false;
  }
  unzClose(zip);
  return ok;
}
