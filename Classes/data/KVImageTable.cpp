/*
 * Keeps downloaded images in an SQLite table under their url and turns them back into textures.
 * The table must exist, through init, before rows are read or written, and the database object
 * must outlive this one. The texture getter builds on the byte getter, which copies the image out
 * of the statement.
 */
#include "data/KVImageTable.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/Sqlite.h"
#include "data/SqliteStatement.h"
#include "engine/ui/Textures.h"

namespace {

// A stored format code as the engine knows it; anything else reads as unknown.
engine::ImageFormat imageFormat(int code) {
  switch (code) {
    case 0:
      return engine::ImageFormat::Jpeg;
    case 1:
      return engine::ImageFormat::Png;
    case 2:
      return engine::ImageFormat::Tiff;
    default:
      return engine::ImageFormat::Unknown;
  }
}

}  // namespace

// Can be run again on an existing table, whose rows are kept.
void KVImageTable::init() {
  _db->exec("create table if not exists KVNetImage (url varchar(256) primary key, type int, image blob);");
}

void KVImageTable::drop() { _db->exec("drop table if exists KVNetImage;"); }

engine::Texture* KVImageTable::get(const std::string& url) {
  int length = 0, format = 0;
  unsigned char* bytes = get(url, length, format);
  if (!bytes) return nullptr;
  std::vector<std::uint8_t> data(bytes, bytes + length);
  // The vector has its own copy by now, so the malloc'ed one is released before decoding.
  std::free(bytes);
  return engine::Textures::shared().addImageData(url, data, imageFormat(format));
}

// On failure length is 0 and format is left untouched, so format may be read only when the result
// is not null.
unsigned char* KVImageTable::get(const std::string& url, int& length, int& format) {
  length = 0;
  SqliteStatement s(_db->handle(), "select type, image from KVNetImage where url = ?");
  s.bind(1, url);
  if (!s.step()) return nullptr;
  int size = s.columnBytes(1);
  const void* blob = s.columnBlob(1);
  // An empty image counts as none.
  if (size <= 0 || !blob) return nullptr;
  // SQLite's blob memory lasts only as long as the statement stays on this row, so the bytes must
  // be copied before returning.
  auto* copy = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
  if (!copy) return nullptr;
  std::memcpy(copy, blob, static_cast<std::size_t>(size));
  length = size;
  format = s.columnInt(0);
  return copy;
}

// The url is the primary key, so storing it again replaces the earlier image and format.
void KVImageTable::set(const std::string& url, const void* bytes, int length, int format) {
  SqliteStatement s(_db->handle(), "insert or replace into KVNetImage (url, type, image) values (?, ?, ?)");
  s.bind(1, url).bind(2, static_cast<std::int64_t>(format)).bindBlob(3, bytes, length);
  s.run();
}

void KVImageTable::remove(const std::string& url) {
  SqliteStatement s(_db->handle(), "delete from KVNetImage where url = ?");
  s.bind(1, url);
  s.run();
}
