/*
 * Holds the settings as one JSON object in memory, read from disk on first use and written back
 * only by flush. The getters, setters and other instance operations lock _mutex and then reach
 * loadLocked, directly or through value, so no separate load call is needed. The mutex is not
 * recursive: value and loadLocked expect it held and must not lock it themselves. Changes not yet
 * flushed are lost on reloadFromDisk.
 */
#include "engine/services/Settings.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

// Checks the stored type because JsonCpp's isInt also accepts a real without a fraction; a stored
// 3.0 must not read as an integer.
bool isWhole(const Json::Value& v) { return v.type() == Json::intValue || v.type() == Json::uintValue; }

// False for anything but a JSON object, including text nested past the reader's depth limit.
bool parseObject(const std::string& text, Json::Value& out) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  // Text after the object fails the parse, so "{} x" is rejected as a whole.
  builder["failIfExtra"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &out, &errors)) return false;
  } catch (const std::exception&) {
    // JsonCpp throws on excessive nesting instead of returning false; catching it gives the caller
    // the same plain failure.
    return false;
  }
  return out.isObject();
}

}  // namespace

Settings& Settings::shared() {
  static Settings* settings = new Settings();  // kept until exit: workers may still read it while statics go
  return *settings;
}

void Settings::loadLocked() const {
  if (_loaded) return;
  // Set before any reading, so a missing folder or bad file is handled once, not on every access.
  // A writable folder set later is noticed only through reloadFromDisk.
  _loaded = true;
  _values = Json::Value(Json::objectValue);
  std::string folder = Files::shared().writablePath();
  _path = folder.empty() ? std::string() : folder + kFileName;
  // A file that does not exist yet is an ordinary first start and logs nothing.
  if (_path.empty() || !Files::shared().exists(_path)) return;
  std::string text;
  Json::Value parsed;
  if (Files::shared().readText(_path, text, kMaxFileBytes) && parseObject(text, parsed)) {
    _values = std::move(parsed);
    return;
  }
  // Moved aside so that the next flush does not overwrite the content that could not be read.
  std::string bad = _path + ".bad";
  bool kept = std::rename(_path.c_str(), bad.c_str()) == 0;
  Log::logf(LogLevel::Warn, "engine", "settings: %s is corrupt; %s; starting empty", _path.c_str(),
            kept ? "kept as settings.json.bad" : "could not keep it aside");
}

// The reference points into _values or to the shared null, so callers must finish with it before
// releasing the lock. find, unlike operator[], does not insert the missing key.
const Json::Value& Settings::value(const std::string& key) const {
  static const Json::Value absent;
  loadLocked();
  const Json::Value* v = _values.find(key.data(), key.data() + key.size());
  return v ? *v : absent;
}

bool Settings::getBool(const std::string& key, bool def) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Json::Value& v = value(key);
  return v.isBool() ? v.asBool() : def;
}

int Settings::getInt(const std::string& key, int def) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Json::Value& v = value(key);
  // isInt also checks the range: a stored 3000000000 gives def here, while getInt64 returns it.
  return isWhole(v) && v.isInt() ? v.asInt() : def;
}

std::int64_t Settings::getInt64(const std::string& key, std::int64_t def) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Json::Value& v = value(key);
  return isWhole(v) && v.isInt64() ? v.asInt64() : def;
}

double Settings::getDouble(const std::string& key, double def) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Json::Value& v = value(key);
  // The type test comes first because asDouble would turn null into 0 and true into 1 instead of
  // giving def.
  return isWhole(v) || v.type() == Json::realValue ? v.asDouble() : def;
}

std::string Settings::getString(const std::string& key, const std::string& def) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const Json::Value& v = value(key);
  return v.isString() ? v.asString() : def;
}

void Settings::set(const std::string& key, Json::Value value) {
  std::lock_guard<std::mutex> lock(_mutex);
  loadLocked();
  _values[key] = std::move(value);
}

void Settings::setBool(const std::string& key, bool value) { set(key, Json::Value(value)); }
void Settings::setInt(const std::string& key, int value) { set(key, Json::Value(value)); }
void Settings::setInt64(const std::string& key, std::int64_t value) { set(key, Json::Value(Json::Int64(value))); }
void Settings::setDouble(const std::string& key, double value) { set(key, Json::Value(value)); }
void Settings::setString(const std::string& key, const std::string& value) { set(key, Json::Value(value)); }

bool Settings::has(const std::string& key) const {
  std::lock_guard<std::mutex> lock(_mutex);
  // A JSON null in the file counts as absent.
  return !value(key).isNull();
}

void Settings::remove(const std::string& key) {
  std::lock_guard<std::mutex> lock(_mutex);
  loadLocked();
  _values.removeMember(key);
}

bool Settings::flush() {
  std::lock_guard<std::mutex> lock(_mutex);
  // Without this, a flush before any other access would replace the saved file with an empty
  // object.
  loadLocked();
  if (_path.empty()) {
    Log::write(LogLevel::Warn, "engine", "settings: no writable folder; not flushed");
    return false;
  }
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  std::string text = Json::writeString(builder, _values) + "\n";
  return Files::shared().writeAtomic(_path, text);
}

void Settings::reloadFromDisk() {
  std::lock_guard<std::mutex> lock(_mutex);
  // The load that follows replaces _values and also works out _path again, which is how a changed
  // writable folder takes effect.
  _loaded = false;
  loadLocked();
}

std::string Settings::filePath() const {
  std::lock_guard<std::mutex> lock(_mutex);
  loadLocked();
  return _path;
}

}  // namespace engine
