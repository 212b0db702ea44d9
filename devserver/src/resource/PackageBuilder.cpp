/*
 * Packs named contents into a zip archive in memory and derives a short version text from an
 * archive's bytes. build hands minizip a set of file callbacks that all work on one MemoryFile,
 * adds the entries in map order with a fixed time, and returns the bytes after closing. With order
 * and time fixed, equal entries give equal bytes under the same zlib and minizip, and so an equal
 * version. Failures are thrown as std::runtime_error.
 */
#include "devserver/src/resource/PackageBuilder.h"

#include <minizip/ioapi.h>
#include <minizip/zip.h>
#include <openssl/evp.h>

#include <zlib.h>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace devserver::resource {

namespace {

// Two digits per digest byte, so 12 digits use the first 6 bytes; version adds digits in pairs,
// which needs an even count.
constexpr std::size_t kVersionDigits = 12;
// Every entry's time: 1 January 2014, 00:00.
constexpr unsigned kYear = 2014;

// A growable byte buffer as minizip's file: it writes, seeks back to patch headers, and tells.
struct MemoryFile {
  std::string bytes;
  std::size_t position = 0;
};

// Hands back the MemoryFile passed as opaque and ignores the name, so "package.zip" is never
// created on disk.
voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* file = static_cast<MemoryFile*>(stream);
  // Limits the read to what is left: at position 8 of 10 bytes a request for 5 gives 2.
  std::size_t n = std::min<std::size_t>(size, file->bytes.size() - std::min(file->position, file->bytes.size()));
  std::memcpy(buffer, file->bytes.data() + file->position, n);
  file->position += n;
  return uLong(n);
}

uLong ZCALLBACK writeMemory(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto* file = static_cast<MemoryFile*>(stream);
  // The buffer grows but never shrinks, so patching an earlier header keeps the bytes behind it.
  if (file->position + size > file->bytes.size()) file->bytes.resize(file->position + size);
  std::memcpy(file->bytes.data() + file->position, buffer, size);
  file->position += size;
  return size;
}

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->position; }

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<MemoryFile*>(stream);
  ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? file->position
                  : origin == ZLIB_FILEFUNC_SEEK_END ? file->bytes.size()
                                                     : 0;
  file->position = std::size_t(base + offset);
  return 0;
}

// Nothing to release: the buffer belongs to build, which still reads it after the archive is
// closed.
int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK errorMemory(voidpf, voidpf) { return 0; }

}  // namespace

std::string PackageBuilder::build(const std::map<std::string, std::string>& entries) {
  MemoryFile file;
  zlib_filefunc64_def io{};
  io.zopen64_file = openMemory;
  io.zread_file = readMemory;
  io.zwrite_file = writeMemory;
  io.ztell64_file = tellMemory;
  io.zseek64_file = seekMemory;
  io.zclose_file = closeMemory;
  io.zerror_file = errorMemory;
  io.opaque = &file;
  zipFile zip = zipOpen2_64("package.zip", APPEND_STATUS_CREATE, nullptr, &io);
  if (!zip) throw std::runtime_error("the package cannot be made");
  bool ok = true;
  for (const auto& [name, content] : entries) {  // a map: name order
    // The zeroed dosDate makes minizip use tmz_date, and the zeroed month means January, as months
    // count from 0.
    zip_fileinfo info{};
    info.tmz_date.tm_year = kYear;
    info.tmz_date.tm_mday = 1;
    // The && chain stops at the first step that fails, so nothing is written to an entry that did
    // not open.
    ok = zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION, content.size() >= 0xffffffffu) == ZIP_OK &&
         zipWriteInFileInZip(zip, content.data(), unsigned(content.size())) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
    if (!ok) break;
  }
  // zipClose stands first so that it runs after a failed entry too and frees the handle. It also
  // writes the central directory, without which the bytes are no complete archive.
  if (zipClose(zip, nullptr) != ZIP_OK || !ok) throw std::runtime_error("the package cannot be made");
  return file.bytes;
}

std::string PackageBuilder::version(const std::string& archive) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(archive.data(), archive.size(), digest, &n, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not available");
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The high half of each byte comes first: 0xa3 gives "a3". The loop ends at 12 digits, long
  // before the 32 bytes of SHA-256 run out.
  for (unsigned i = 0; i < n && hex.size() < kVersionDigits; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0xf];
  }
  return hex;
}

}  // namespace devserver::resource
