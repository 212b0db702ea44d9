#include "runtime/JsonFiles.h"

#include <exception>
#include <memory>
#include <mutex>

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

// Without recursion, so that text nested however deep ends in a document or a parse error, never in a
// stack overflow.
void parseRapid(const char* data, std::size_t size, rapidjson::Document& out) {
  out.Parse<rapidjson::kParseIterativeFlag>(data, size);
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
    rapidjson::Document document;
    parseRapid(textOf(bytes), sizeOf(bytes), document);
    if (callback) callback(document);
  });
}

bool readJsonData(std::vector<char>* bytes, Json::Value& out) {
  return bytes && readJsonData(bytes->data(), bytes->size(), out);
}

bool readJsonData(const char* text, std::size_t size, Json::Value& out) {
  return text && parseJson(text, text + size, out, true);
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
