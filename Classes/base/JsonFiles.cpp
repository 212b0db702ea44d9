#include "base/JsonFiles.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "base/JsonValueReader.h"
#include "engine/base/Log.h"
#include "engine/services/Codec.h"
#include "engine/services/Files.h"

namespace {

// Packed data files are small; a stream that inflates past this is refused.
constexpr std::size_t kMaxInflatedJson = 16u << 20;

// Built once: a builder's settings cost more to make than a reply takes to read. Only read afterwards, so any
// thread may use them.
const Json::CharReaderBuilder& readerBuilder(bool collectComments) {
  static const Json::CharReaderBuilder* builders[2] = {nullptr, nullptr};
  static std::once_flag once;
  std::call_once(once, [] {
    for (int comments = 0; comments < 2; ++comments) {
      auto* builder = new Json::CharReaderBuilder();  // kept until exit
      (*builder)["collectComments"] = comments == 1;
      builders[comments] = builder;
    }
  });
  return *builders[collectComments ? 1 : 0];
}

bool parseJson(const char* begin, const char* end, Json::Value& out, bool collectComments) {
  if (begin == end) return false;
  std::unique_ptr<Json::CharReader> reader(readerBuilder(collectComments).newCharReader());
  std::string errors;
  try {
    return reader->parse(begin, end, &out, &errors);
  } catch (const std::exception&) {  // the parser throws past its nesting limit
    out = Json::Value();
    return false;
  }
}

// Nesting the recursive reader may go to before the reader without recursion takes over; far below what a
// thread's stack holds, far above what a data file needs.
constexpr unsigned kMaxRecursiveDepth = 256;

// Hands the reader's events to the document, refusing to nest deeper than kMaxRecursiveDepth.
class DepthLimitedHandler {
 public:
  explicit DepthLimitedHandler(rapidjson::Document& document) : _document(document) {}
  bool Null() { return _document.Null(); }
  bool Bool(bool b) { return _document.Bool(b); }
  bool Int(int i) { return _document.Int(i); }
  bool Uint(unsigned u) { return _document.Uint(u); }
  bool Int64(std::int64_t i) { return _document.Int64(i); }
  bool Uint64(std::uint64_t u) { return _document.Uint64(u); }
  bool Double(double d) { return _document.Double(d); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
    return _document.RawNumber(text, length, copy);
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) { return _document.String(text, length, copy); }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _document.Key(text, length, copy); }
  bool StartObject() { return ++_depth <= kMaxRecursiveDepth && _document.StartObject(); }
  bool EndObject(rapidjson::SizeType members) {
    --_depth;
    return _document.EndObject(members);
  }
  bool StartArray() { return ++_depth <= kMaxRecursiveDepth && _document.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    --_depth;
    return _document.EndArray(elements);
  }

 private:
  rapidjson::Document& _document;
  unsigned _depth = 0;
};

// The recursive reader with its nesting bounded: false, with the document as it was, for text it does not take
// (nested too deep, or not JSON). A document still holding an earlier parse error is left to the full reader,
// which clears it.
template <unsigned flags, class Stream>
bool parseRecursive(Stream& stream, rapidjson::Document& out) {
  if (out.HasParseError()) return false;
  bool read = false;
  auto generate = [&](rapidjson::Document& document) {
    rapidjson::Reader reader;
    DepthLimitedHandler handler(document);
    read = !reader.Parse<flags>(stream, handler).IsError();
    return read;
  };
  out.Populate(generate);
  return read;
}

// Text nested however deep ends in a document or a parse error, never in a stack overflow. The recursive
// reader is the faster by a fifth on data files, so it reads first; what it does not take is read again without
// recursion, which also gives the document its parse error.
void parseRapid(const char* data, std::size_t size, rapidjson::Document& out) {
  rapidjson::MemoryStream bytes(data, size);
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
  if (!parseRecursive<rapidjson::kParseDefaultFlags>(stream, out))
    out.Parse<rapidjson::kParseIterativeFlag>(data, size);
}

// The same for a document that lives no longer than scratch, its copy of the text: the texts are read in place
// there, not copied once more, which takes a third off reading a data file.
void parseRapidInPlace(const char* data, std::size_t size, std::vector<char>& scratch, rapidjson::Document& out) {
  scratch.resize(size + 1);
  if (size > 0) std::memcpy(scratch.data(), data, size);
  scratch[size] = '\0';
  rapidjson::InsituStringStream stream(scratch.data());
  if (!parseRecursive<rapidjson::kParseInsituFlag>(stream, out)) out.Parse<rapidjson::kParseIterativeFlag>(data, size);
}

bool parseJson(const std::string& text, Json::Value& out, bool collectComments) {
  return parseJson(text.data(), text.data() + text.size(), out, collectComments);
}

bool parsePacked(const std::string& text, Json::Value& out) {
  engine::codec::Bytes packed = engine::codec::base64Decode(text);
  if (packed.empty()) return false;
  engine::codec::Bytes json;
  if (!engine::codec::inflate(packed, json, kMaxInflatedJson)) return false;
  const char* begin = reinterpret_cast<const char*>(json.data());
  return parseJson(begin, begin + json.size(), out, true);
}

// The bytes as text, read in place: a file may be megabytes.
const char* textOf(const engine::ByteBuffer* bytes) {
  return bytes && bytes->size() > 0 ? reinterpret_cast<const char*>(bytes->data()) : "";
}

std::size_t sizeOf(const engine::ByteBuffer* bytes) { return bytes ? bytes->size() : 0; }

}  // namespace

bool loadJsonFile(const char* path, Json::Value& out) { return path && loadJsonFile(std::string(path), out); }

bool loadJsonFile(const std::string& path, Json::Value& out) {
  std::string text;
  if (!engine::Files::shared().readText(path, text) || text.empty()) return false;
  if (parseJson(text, out, true) || parsePacked(text, out)) return true;
  engine::Log::logf(engine::LogLevel::Warn, "game", "json: %s is neither JSON nor packed JSON", path.c_str());
  return false;
}

void loadJsonFileAsync(const char* path, std::function<void(Json::Value)> callback) {
  loadJsonFileAsync(path, *AsyncFileLoader::share(), std::move(callback));
}

void loadJsonFileAsync(const char* path, AsyncFileLoader& loader, std::function<void(Json::Value)> callback) {
  loader.load(path, [callback = std::move(callback)](engine::ByteBuffer* bytes) {
    Json::Value value;
    const char* text = textOf(bytes);
    parseJson(text, text + sizeOf(bytes), value, false);
    if (callback) callback(value);
  });
}

void loadJsonFileAsync(const char* path, std::function<void(const rapidjson::Document&)> callback) {
  loadJsonFileAsync(path, *AsyncFileLoader::share(), std::move(callback));
}

void loadJsonFileAsync(const char* path, AsyncFileLoader& loader,
                       std::function<void(const rapidjson::Document&)> callback) {
  loader.load(path, [callback = std::move(callback)](engine::ByteBuffer* bytes) {
    std::vector<char> scratch;  // holds the document's texts: declared first, so it goes last
    // The reader stacks the members of an object until its end: room for those of a table of tens of thousands
    // of rows from the start, rather than growing by copies.
    rapidjson::Document document(nullptr, sizeOf(bytes));
    parseRapidInPlace(textOf(bytes), sizeOf(bytes), scratch, document);
    if (callback) callback(document);
  });
}

bool readJsonData(std::vector<char>* bytes, Json::Value& out) {
  return bytes && readJsonData(bytes->data(), bytes->size(), out);
}

bool readJsonData(const char* text, std::size_t size, Json::Value& out) {
  return text && (JsonValueReader::read(text, size, out) || parseJson(text, text + size, out, true));
}

bool readJsonDataOver(const char* text, std::size_t size, Json::Value& out) {
  if (text && JsonValueReader::readOver(text, size, out)) return true;
  out = Json::Value();
  if (text && parseJson(text, text + size, out, true)) return true;
  out = Json::Value();
  return false;
}

bool readJsonData(std::vector<char>* bytes, rapidjson::Document& out) {
  static const char kEmpty = 0;
  const bool present = bytes && !bytes->empty();
  parseRapid(present ? bytes->data() : &kEmpty, present ? bytes->size() : 0, out);
  return true;
}

std::string compactJsonText(const Json::Value& value) {
  // Built once, like the reader builders; only read afterwards.
  static const Json::StreamWriterBuilder* builder = [] {
    auto* b = new Json::StreamWriterBuilder();  // kept until exit
    (*b)["indentation"] = "";
    return b;
  }();
  return Json::writeString(*builder, value);
}

bool saveJsonFile(const std::string& path, const Json::Value& value) {
  return engine::Files::shared().writeAtomic(path, compactJsonText(value) + "\n");
}
