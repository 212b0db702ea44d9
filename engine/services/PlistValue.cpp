/*
 * Turns XML property-list text into a tree of PlistValue objects and reads that tree with typed,
 * defaulting accessors. load fetches a file's text and passes it to parse, which has tinyxml2
 * build a document and walks it through valueOf; dictOf and arrayOf call valueOf again for nested
 * elements. An element that cannot be used becomes None and its container leaves it out, so one
 * bad entry does not discard its siblings. The finished tree holds its own strings, because the
 * XML document is destroyed when parse returns.
 */
#include "engine/services/PlistValue.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

std::string trimmed(const char* text) {
  std::string s = text ? text : "";
  const char* ws = " \t\r\n";
  std::size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The whole trimmed text must be a base-10 number: " 42 " gives 42, "010" gives 10, and "12px"
// gives None because end stops at the "p".
PlistValue integerOf(const XMLElement* e) {
  std::string s = trimmed(e->GetText());
  if (s.empty()) return {};
  // strtoll sets errno only on failure, so an ERANGE left by an earlier call would otherwise
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  long long n = std::strtoll(s.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0') return {};
  return PlistValue::integer(n);
}

PlistValue realOf(const XMLElement* e) {
  std::string s = trimmed(e->GetText());
  if (s.empty()) return {};
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  // strtod accepts "inf" and "nan" and overflows "1e999" to infinity; isfinite turns all three
  // into None.
  if (*end != '\0' || !std::isfinite(d)) return {};
  return PlistValue::real(d);
}

PlistValue valueOf(const XMLElement* e);

// Pairs each key with the element right after it. For key a, key b, integer 1, the key a is
// dropped and b becomes 1. Elements that stand where a key is expected are skipped.
PlistValue dictOf(const XMLElement* e) {
  PlistValue::Dict members;
  for (const XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
    if (std::strcmp(k->Name(), "key") != 0) continue;
    const XMLElement* v = k->NextSiblingElement();
    if (!v) break;
    if (std::strcmp(v->Name(), "key") == 0) continue;  // a key without a value
    PlistValue value = valueOf(v);
    // A None value is not inserted, so a later duplicate of the key can still supply a usable one.
    if (!value.isNone()) members.emplace(k->GetText() ? k->GetText() : "", std::move(value));  // the first wins
    // Steps onto the value so that the loop's own advance lands on the element after the pair.
    k = v;
  }
  return PlistValue::dict(std::move(members));
}

PlistValue arrayOf(const XMLElement* e) {
  PlistValue::Array items;
  for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
    PlistValue value = valueOf(c);
    if (!value.isNone()) items.push_back(std::move(value));
  }
  return PlistValue::array(std::move(items));
}

// Element depth is bounded by the XML parser, so the recursion is too.
PlistValue valueOf(const XMLElement* e) {
  const char* name = e->Name();
  if (std::strcmp(name, "dict") == 0) return dictOf(e);
  if (std::strcmp(name, "array") == 0) return arrayOf(e);
  // An empty string element has null text and becomes "", not None, so containers keep it.
  if (std::strcmp(name, "string") == 0) return PlistValue::string(e->GetText() ? e->GetText() : "");
  if (std::strcmp(name, "integer") == 0) return integerOf(e);
  if (std::strcmp(name, "real") == 0) return realOf(e);
  if (std::strcmp(name, "true") == 0) return PlistValue::boolean(true);
  if (std::strcmp(name, "false") == 0) return PlistValue::boolean(false);
  return {};
}

// Gives operator[] something lasting to refer to on a miss, which lets lookups be chained through
// absent keys.
const PlistValue& noneValue() {
  static const PlistValue none;
  return none;
}

}  // namespace

PlistValue PlistValue::string(std::string text) {
  PlistValue v(Type::String);
  v._text = std::move(text);
  return v;
}

PlistValue PlistValue::integer(std::int64_t n) {
  PlistValue v(Type::Integer);
  v._integer = n;
  return v;
}

PlistValue PlistValue::real(double d) {
  PlistValue v(Type::Real);
  v._real = d;
  return v;
}

PlistValue PlistValue::boolean(bool b) {
  PlistValue v(Type::Boolean);
  v._boolean = b;
  return v;
}

PlistValue PlistValue::array(Array items) {
  PlistValue v(Type::Array);
  v._items = std::move(items);
  return v;
}

PlistValue PlistValue::dict(Dict members) {
  PlistValue v(Type::Dict);
  v._members = std::move(members);
  return v;
}

PlistValue PlistValue::parse(const std::string& xml, std::string* error) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    if (error) *error = doc.ErrorStr() ? doc.ErrorStr() : "not XML";
    return {};
  }
  const XMLElement* root = doc.RootElement();
  // Inside a plist wrapper only the first child element is read; an empty wrapper leaves root null
  // and ends as None.
  if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
  PlistValue value = root ? valueOf(root) : PlistValue();
  if (value.isNone() && error) *error = "no property-list value";
  return value;
}

PlistValue PlistValue::load(const std::string& name) {
  std::string text;
  if (!Files::shared().readText(name, text, kMaxFileBytes)) {
    Log::logf(LogLevel::Warn, "engine", "plist: cannot read %s", name.c_str());
    return {};
  }
  std::string error;
  PlistValue value = parse(text, &error);
  // parse fills error on each path that returns None, so the message is set here.
  if (value.isNone()) Log::logf(LogLevel::Warn, "engine", "plist: %s: %s", name.c_str(), error.c_str());
  return value;
}

std::string PlistValue::asString(const std::string& def) const { return _type == Type::String ? _text : def; }

std::int64_t PlistValue::asInteger(std::int64_t def) const { return _type == Type::Integer ? _integer : def; }

double PlistValue::asReal(double def) const {
  if (_type == Type::Real) return _real;
  if (_type == Type::Integer) return static_cast<double>(_integer);
  return def;
}

bool PlistValue::asBoolean(bool def) const { return _type == Type::Boolean ? _boolean : def; }

const PlistValue::Array& PlistValue::items() const {
  static const Array empty;
  return _type == Type::Array ? _items : empty;
}

const PlistValue::Dict& PlistValue::members() const {
  static const Dict empty;
  return _type == Type::Dict ? _members : empty;
}

// The reference points into this value's own map on a hit, so it must not outlive this value.
const PlistValue& PlistValue::operator[](const std::string& key) const {
  auto it = _members.find(key);
  return _type == Type::Dict && it != _members.end() ? it->second : noneValue();
}

bool PlistValue::has(const std::string& key) const { return _type == Type::Dict && _members.count(key) > 0; }

}  // namespace engine
