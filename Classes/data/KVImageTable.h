#pragma once

#include <string>

namespace engine {
class Texture;
}
class Sqlite;

// The image table "KVNetImage": downloaded image bytes and their format code by cache key.
class KVImageTable {
 public:
  explicit KVImageTable(Sqlite* db) : _db(db) {}  // not owned

  void init();
  void drop();
  // A texture made from the stored bytes and format (autoreleased; the texture cache keeps it under the
  // url), or null when there are none or they do not decode.
  engine::Texture* get(const std::string& url);
  // A malloc'ed copy of the stored bytes (the caller frees it), or null when there are none.
  unsigned char* get(const std::string& url, int& length, int& format);
  // The bytes are copied.
  void set(const std::string& url, const void* bytes, int length, int format);
  void remove(const std::string& url);

 private:
  Sqlite* _db;
};
