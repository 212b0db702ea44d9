#include "base/JsonValueReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Swapping payloads skips the comments a move assignment also swaps.
template <typename T>
void setValue(Json::Value& out, T scalar) {
  Json::Value value(scalar);
  out.swapPayload(value);
}

// An integer as jsoncpp types it: Int64 when it fits there, UInt64 when only there. False past 64 bits, where
// jsoncpp goes its own way.
bool integerValue(const char* text, const char* end, Json::Value& out) {
  constexpr std::uint64_t kNegativeLimit = std::uint64_t(1) << 63;
  const bool negative = *text == '-';
  const char* p = negative ? text + 1 : text;
  const std::uint64_t limit = negative ? kNegativeLimit : std::numeric_limits<std::uint64_t>::max();
  std::uint64_t magnitude = 0;
  // Nineteen digits cannot overflow: only longer numbers pay for the check on each digit.
  if (end - p <= 19) {
    for (; p < end; ++p) magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
    if (magnitude > limit) return false;
  } else {
    for (; p < end; ++p) {
      const unsigned digit = static_cast<unsigned>(*p - '0');
      if (magnitude > (limit - digit) / 10) return false;
      magnitude = magnitude * 10 + digit;
    }
  }
  if (negative)
    setValue(out, magnitude == kNegativeLimit ? std::numeric_limits<Json::Int64>::min()
                                              : -static_cast<Json::Int64>(magnitude));
  else if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<Json::Int64>::max()))
    setValue(out, static_cast<Json::Int64>(magnitude));
  else
    setValue(out, static_cast<Json::UInt64>(magnitude));
  return true;
}

// A double, correctly rounded as jsoncpp's stream reads it. False when it overflows, underflows or comes out
// subnormal, where the two conversions may part.
bool realValue(const char* text, const char* end, Json::Value& out) {
  double value = 0;
  const std::from_chars_result result = std::from_chars(text, end, value);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return false;
  if (value == 0) {
    // A zero only when every digit of the mantissa is zero; otherwise the value underflowed.
    for (const char* p = text; p < end && *p != 'e' && *p != 'E'; ++p)
      if (*p >= '1' && *p <= '9') return false;
  } else if (!std::isnormal(value)) {
    return false;
  }
  setValue(out, value);
  return true;
}

// The UTF-8 form of a surrogate code point (ED A0..BF), which is not valid UTF-8: text that holds one is left for
// jsoncpp to read as it will.
bool holdsSurrogate(const char* text, std::size_t length) {
  const void* at = std::memchr(text, '\xED', length);
  while (at) {
    const char* p = static_cast<const char*>(at);
    const std::size_t rest = length - static_cast<std::size_t>(p - text);
    if (rest > 1 && (static_cast<unsigned char>(p[1]) & 0xE0) == 0xA0) return true;
    at = rest > 1 ? std::memchr(p + 1, '\xED', rest - 1) : nullptr;
  }
  return false;
}

// A run of keys, each as a 32-bit length and its bytes: one object's keys in the order of the text.
class KeyRun {
 public:
  void clear() { _bytes.clear(); }
  std::size_t size() const { return _bytes.size(); }
  void truncate(std::size_t size) { _bytes.resize(size); }
  void add(const char* text, std::uint32_t length) {
    _bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    _bytes.append(text, length);
  }
  std::string_view from(std::size_t start) const { return std::string_view(_bytes).substr(start); }
  // A large text leaves no large buffer behind.
  void trim(std::size_t keep) {
    if (_bytes.capacity() > keep) std::string().swap(_bytes);
  }

  // Calls fn(name) for each key of a run.
  template <typename Fn>
  static void each(std::string_view run, Fn fn) {
    for (std::size_t at = 0; at < run.size();) {
      std::uint32_t length = 0;
      std::memcpy(&length, run.data() + at, sizeof length);
      fn(run.substr(at + sizeof length, length));
      at += sizeof length + length;
    }
  }

 private:
  std::string _bytes;
};

// The keys of learned shapes, kept for the life of the process and shared by all threads: a model's members point
// at them rather than own copies, so copying a model allocates no key and a copy may outlive the thread that read
// it. Bounded; past the bound, and for keys holding a NUL, models own their keys as usual.
class KeyStore {
 public:
  static constexpr std::size_t kMaxBytes = 1024 * 1024;

  // The kept, NUL-terminated copy of the key, or null.
  static const char* keep(std::string_view key) {
    if (key.find('\0') != std::string_view::npos) return nullptr;
    static std::mutex* mutex = new std::mutex();  // kept until exit, with the keys
    static std::unordered_set<std::string_view>* keys = new std::unordered_set<std::string_view>();
    static std::size_t bytes = 0;
    std::lock_guard<std::mutex> lock(*mutex);
    auto known = keys->find(key);
    if (known != keys->end()) return known->data();
    if (bytes + key.size() + 1 > kMaxBytes) return nullptr;
    char* copy = new char[key.size() + 1];  // never freed: values anywhere may point at it
    std::memcpy(copy, key.data(), key.size());
    copy[key.size()] = '\0';
    bytes += key.size() + 1;
    keys->insert(std::string_view(copy, key.size()));
    return copy;
  }
};

// Objects of one shape (the same keys in the same order) come again and again: the members of every card, every
// reply of a servlet. jsoncpp pays a sorted-map search and insertion for each member; copying a map of the same
// keys and filling it in order costs a fraction of that. Each thread keeps a bounded set of shapes as member-less
// objects, and guesses an object's shape from its first key.
class Shapes {
 public:
  static constexpr std::size_t kMinMembers = 1;
  static constexpr std::size_t kMaxMembers = 64;
  static constexpr std::size_t kMaxShapes = 256;
  static constexpr std::size_t kMaxKeyBytes = 256 * 1024;

  struct Shape {
    std::string run;                       // its keys as a KeyRun holds them
    std::vector<std::string_view> names;   // into run, in the order of the text
    std::vector<std::uint32_t> slotOf;     // for each key, its place in the model's (sorted) order
    std::vector<std::string_view> sorted;  // the model's keys, in its order
    Json::Value model;                     // the keys, each with a null value
    bool plain = true;                     // no key holds a quote, a backslash or a control character
  };

  // The shape last seen with this first key, if any.
  const Shape* guess(std::string_view firstKey) const {
    auto it = _guesses.find(hashOf(firstKey));
    return it == _guesses.end() || it->second->names.front() != firstKey ? nullptr : it->second;
  }

  // Learns the shape of an object read member by member (keys as a KeyRun, the object as read), unless it holds
  // a key twice or the set is full.
  void learn(std::string_view run, std::size_t count, const Json::Value& object) {
    if (count < kMinMembers || count > kMaxMembers || object.size() != count) return;
    const std::size_t hash = hashOf(run);
    auto known = _shapes.find(hash);
    if (known != _shapes.end()) {
      if (known->second->run == run) guessFor(known->second.get());
      return;  // or another shape of the same hash came first
    }
    if (_shapes.size() >= kMaxShapes || _keyBytes + run.size() > kMaxKeyBytes) return;
    auto shape = std::make_unique<Shape>();
    shape->run = std::string(run);
    KeyRun::each(shape->run, [&](std::string_view name) {
      shape->names.push_back(name);
      for (char c : name)
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) shape->plain = false;
    });
    shape->model = Json::Value(Json::objectValue);
    for (std::string_view name : shape->names) {
      if (const char* kept = KeyStore::keep(name))
        shape->model[Json::StaticString(kept)];
      else
        shape->model.demand(name.data(), name.data() + name.size());
    }
    shape->slotOf.assign(count, 0);
    std::uint32_t slot = 0;
    for (auto member = shape->model.begin(); member != shape->model.end(); ++member, ++slot) {
      const char* end = nullptr;
      const char* begin = member.memberName(&end);
      const std::string_view name(begin, static_cast<std::size_t>(end - begin));
      shape->sorted.push_back(name);
      std::size_t index = 0;
      while (shape->names[index] != name) ++index;
      shape->slotOf[index] = slot;
    }
    _keyBytes += run.size();
    guessFor(shape.get());
    _shapes.emplace(hash, std::move(shape));
  }

 private:
  static std::size_t hashOf(std::string_view text) { return std::hash<std::string_view>()(text); }
  void guessFor(const Shape* shape) { _guesses[hashOf(shape->names.front())] = shape; }

  std::unordered_map<std::size_t, std::unique_ptr<Shape>> _shapes;  // by the hash of their runs
  std::unordered_map<std::size_t, const Shape*> _guesses;           // by the hash of their first keys
  std::size_t _keyBytes = 0;
};

// A container not yet closed: built in place in its parent. An object follows its guessed shape while its keys
// do; at the first that does not it is rebuilt member by member.
struct Open {
  Json::Value* value;
  const Shapes::Shape* shape;  // the shape it follows, or null
  std::uint32_t count;         // members or elements so far
  std::size_t firstSlot;       // its members' places when it follows a shape, or its elements' when it reuses them
  std::size_t firstKey;        // its keys in the run when it does not
  bool array;
  bool stale;                // an object that still holds the members it had before the read
  std::uint32_t reused = 0;  // the elements an array had before the read, each replaced in turn
};

// Builds the value from the reader's events, each container in place in its parent. An object's members go in
// by key so that a later duplicate replaces the earlier one, as jsoncpp does.
class ValueBuilder {
 public:
  // The stacks, kept by each thread from one read to the next so that they need not grow again.
  struct Scratch {
    std::vector<Open> open;           // innermost last
    std::vector<Json::Value*> slots;  // the members of the objects that follow a shape, in sorted order
    KeyRun keys;                      // the keys of the objects that do not
  };

  // mayHoldSurrogates: whether the text holds the lead byte of one anywhere; most texts do not, and their strings
  // need no look of their own.
  ValueBuilder(Json::Value& root, Shapes& shapes, Scratch& scratch, bool mayHoldSurrogates)
      : _root(root), _shapes(shapes), _s(scratch), _mayHoldSurrogates(mayHoldSurrogates) {
    _s.open.clear();
    _s.slots.clear();
    _s.keys.clear();
  }
  ~ValueBuilder() { _s.keys.trim(64 * 1024); }

  bool null() { return place(Json::Value()); }
  bool boolean(bool b) { return place(Json::Value(b)); }
  // The text has a number's form; jsoncpp takes it as an integer when it has neither fraction nor exponent.
  bool number(const char* text, std::size_t length, bool integral) {
    Json::Value& at = *next();
    return integral ? integerValue(text, text + length, at) : realValue(text, text + length, at);
  }
  bool string(std::string_view text) {
    return !(_mayHoldSurrogates && holdsSurrogate(text.data(), text.size())) &&
           place(Json::Value(text.data(), text.data() + text.size()));
  }
  // The key the innermost object expects next, when it follows a shape whose keys read in the text as they are.
  const std::string_view* expectedKey() const {
    const Open& open = _s.open.back();
    return open.shape && open.shape->plain && open.count < open.shape->names.size() ? &open.shape->names[open.count]
                                                                                    : nullptr;
  }
  // The key expectedKey() named.
  void expected() {
    Open& open = _s.open.back();
    _slot = _s.slots[open.firstSlot + open.shape->slotOf[open.count]];
    ++open.count;
  }
  bool key(std::string_view key) {
    if (_mayHoldSurrogates && holdsSurrogate(key.data(), key.size())) return false;
    Open& open = _s.open.back();
    if (open.count == 0 && !open.shape) follow(open, _shapes.guess(key));
    if (open.stale) clear(open);
    if (open.shape && (open.count == open.shape->names.size() || open.shape->names[open.count] != key)) leave(open);
    if (open.shape) {
      _slot = _s.slots[open.firstSlot + open.shape->slotOf[open.count]];
    } else {
      _s.keys.add(key.data(), static_cast<std::uint32_t>(key.size()));
      _slot = open.value->demand(key.data(), key.data() + key.size());
    }
    ++open.count;
    return true;
  }
  bool startObject() { return start(Json::objectValue); }
  bool endObject() {
    Open& open = _s.open.back();
    if (open.stale) clear(open);
    if (open.shape && open.count != open.shape->names.size()) leave(open);
    if (!open.shape) _shapes.learn(_s.keys.from(open.firstKey), open.count, *open.value);
    return end();
  }
  bool startArray() { return start(Json::arrayValue); }
  bool endArray() {
    const Open& open = _s.open.back();
    if (open.count < open.reused) open.value->resize(open.count);
    return end();
  }

 private:
  // Where the next value goes: the root, a new element of the innermost array, or the member the last key named.
  Json::Value* next() {
    if (_s.open.empty()) return &_root;
    Open& open = _s.open.back();
    if (!open.array) return _slot;
    return open.count++ < open.reused ? _s.slots[open.firstSlot + open.count - 1] : &open.value->append(Json::Value());
  }

  Json::Value* place(Json::Value&& value) {
    Json::Value* at = next();
    at->swapPayload(value);
    return at;
  }

  bool start(Json::ValueType type) {
    if (_s.open.size() >= JsonValueReader::kMaxDepth) return false;
    Json::Value* at = next();
    // Read over a container of its kind, an array replaces the elements it had in turn; an object keeps its
    // members until its first key says whether they can be reused.
    const bool reusable = at->type() == type && !at->empty();
    if (!reusable) {
      Json::Value fresh(type);
      at->swapPayload(fresh);
    }
    const bool array = type == Json::arrayValue;
    _s.open.push_back(Open{at, nullptr, 0, _s.slots.size(), _s.keys.size(), array, reusable && !array});
    if (array && reusable) {
      for (auto element = at->begin(), last = at->end(); element != last; ++element) _s.slots.push_back(&*element);
      _s.open.back().reused = static_cast<std::uint32_t>(_s.slots.size() - _s.open.back().firstSlot);
    }
    return true;
  }

  void clear(Open& open) {
    Json::Value fresh(Json::objectValue);
    open.value->swapPayload(fresh);
    open.stale = false;
  }

  bool end() {
    const Open& open = _s.open.back();
    _s.slots.resize(open.firstSlot);
    _s.keys.truncate(open.firstKey);
    _s.open.pop_back();
    return true;
  }

  // Starts an object as the guessed shape: with the members it held when it has just the shape's keys (their
  // values are all replaced, or the object rebuilt, before it closes), else as a copy of the shape.
  void follow(Open& open, const Shapes::Shape* shape) {
    if (!shape) return;
    if (open.stale) {
      if (reuse(open, *shape)) return;
      clear(open);
    }
    Json::Value copy(shape->model);
    open.value->swapPayload(copy);
    for (auto member = open.value->begin(), last = open.value->end(); member != last; ++member)
      _s.slots.push_back(&*member);
    open.shape = shape;
  }

  bool reuse(Open& open, const Shapes::Shape& shape) {
    if (open.value->size() != shape.names.size()) return false;
    std::size_t i = 0;
    for (auto member = open.value->begin(), last = open.value->end(); member != last; ++member, ++i) {
      const char* end = nullptr;
      const char* name = member.memberName(&end);
      const std::string_view key = shape.sorted[i];
      // Members copied from the shape point at the very keys it kept: most need no comparison.
      if (static_cast<std::size_t>(end - name) != key.size() ||
          (name != key.data() && std::memcmp(name, key.data(), key.size()) != 0)) {
        _s.slots.resize(open.firstSlot);
        return false;
      }
      _s.slots.push_back(&*member);
    }
    open.shape = &shape;
    open.stale = false;
    return true;
  }

  // Rebuilds an object that parts from its shape with the members it has so far, in the order of the text.
  void leave(Open& open) {
    const Shapes::Shape& shape = *open.shape;
    Json::Value object(Json::objectValue);
    for (std::uint32_t i = 0; i < open.count; ++i) {
      const std::string_view name = shape.names[i];
      _s.keys.add(name.data(), static_cast<std::uint32_t>(name.size()));
      object.demand(name.data(), name.data() + name.size())->swapPayload(*_s.slots[open.firstSlot + shape.slotOf[i]]);
    }
    open.value->swapPayload(object);
    _s.slots.resize(open.firstSlot);
    open.shape = nullptr;
  }

  Json::Value& _root;
  Shapes& _shapes;
  Scratch& _s;
  const bool _mayHoldSurrogates;
  Json::Value* _slot = nullptr;  // the member the last key named
};

// Reads strict JSON (RFC 8259) into a builder, and of that only what jsoncpp reads the same: no lone escaped
// surrogate. A key that the builder expects is matched in the text as it stands, without reading it as a string.
class TextReader {
 public:
  TextReader(const char* text, std::size_t size, ValueBuilder& builder, std::string& scratch)
      : _p(text), _end(text + size), _b(builder), _scratch(scratch) {}

  bool read() {
    skipSpace();
    if (!value()) return false;
    skipSpace();
    return _p == _end;
  }

 private:
  void skipSpace() {
    while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }
  bool at(char c) const { return _p < _end && *_p == c; }
  // The characters that may follow a backslash, other than "u", and what each stands for.
  static constexpr char kEscapes[] = "\"\\/bfnrt";
  static constexpr char kEscaped[] = "\"\\/\b\f\n\r\t";
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  bool value() {
    if (_p == _end) return false;
    switch (*_p) {
      case '{':
        return object();
      case '[':
        return array();
      case '"': {
        std::string_view text;
        return string(text) && _b.string(text);
      }
      case 't':
        return literal("true", 4) && _b.boolean(true);
      case 'f':
        return literal("false", 5) && _b.boolean(false);
      case 'n':
        return literal("null", 4) && _b.null();
      default:
        return number();
    }
  }

  bool literal(const char* word, std::size_t length) {
    if (static_cast<std::size_t>(_end - _p) < length || std::memcmp(_p, word, length) != 0) return false;
    _p += length;
    return true;
  }

  bool object() {
    return _b.startObject() && items('}', [this] { return member(); }) && _b.endObject();
  }
  bool array() {
    return _b.startArray() && items(']', [this] { return value(); }) && _b.endArray();
  }

  // The items of a container at its opening bracket, each read by readItem, up to its closing one.
  template <typename ReadItem>
  bool items(char close, ReadItem readItem) {
    ++_p;
    skipSpace();
    if (at(close)) {
      ++_p;
      return true;
    }
    for (;;) {
      if (!readItem()) return false;
      skipSpace();
      if (at(',')) {
        ++_p;
        skipSpace();
      } else if (at(close)) {
        ++_p;
        return true;
      } else {
        return false;
      }
    }
  }

  bool member() {
    if (!key()) return false;
    skipSpace();
    if (!at(':')) return false;
    ++_p;
    skipSpace();
    return value();
  }

  bool key() {
    if (!at('"')) return false;
    if (const std::string_view* expected = _b.expectedKey()) {
      const std::size_t n = expected->size();
      if (static_cast<std::size_t>(_end - _p) > n + 1 && _p[n + 1] == '"' &&
          std::memcmp(_p + 1, expected->data(), n) == 0) {
        _p += n + 2;
        _b.expected();
        return true;
      }
    }
    std::string_view text;
    return string(text) && _b.key(text);
  }

  // A string at the opening quote; text points into the input, or into the scratch when it held escapes.
  bool string(std::string_view& text) {
    const char* start = ++_p;
    for (; _p < _end; ++_p) {
      const unsigned char c = static_cast<unsigned char>(*_p);
      if (c == '"') {
        text = std::string_view(start, static_cast<std::size_t>(_p - start));
        ++_p;
        return true;
      }
      if (c == '\\') break;
      if (c < 0x20) return false;
    }
    if (_p == _end) return false;
    _scratch.assign(start, _p);
    while (_p < _end) {
      const char c = *_p++;
      if (c == '"') {
        text = _scratch;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        _scratch.push_back(c);
        continue;
      }
      if (_p == _end) return false;
      const char escape = *_p++;
      if (escape == 'u') {
        if (!codePoint()) return false;
        continue;
      }
      const char* named = escape == '\0' ? nullptr : std::strchr(kEscapes, escape);
      if (!named) return false;
      _scratch.push_back(kEscaped[named - kEscapes]);
    }
    return false;
  }

  // Four hex digits.
  bool hex(unsigned& code) {
    if (_end - _p < 4) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *_p++;
      unsigned digit;
      if (isDigit(c))
        digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        digit = static_cast<unsigned>(c - 'A' + 10);
      else
        return false;
      code = code * 16 + digit;
    }
    return true;
  }

  // The code point after "\u", as UTF-8. Only a high surrogate with its low one is taken: jsoncpp pairs a high one
  // with whatever follows, and keeps a lone low one.
  bool codePoint() {
    unsigned code = 0;
    if (!hex(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned low = 0;
      if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
      _p += 2;
      if (!hex(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code & 0x3FF) << 10) + (low & 0x3FF);
    }
    if (code < 0x80) {
      _scratch.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      _scratch.push_back(static_cast<char>(0xC0 | (code >> 6)));
      _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      _scratch.push_back(static_cast<char>(0xE0 | (code >> 12)));
      _scratch.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      _scratch.push_back(static_cast<char>(0xF0 | (code >> 18)));
      _scratch.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      _scratch.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      _scratch.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return true;
  }

  bool digits() {
    const char* start = _p;
    while (_p < _end && isDigit(*_p)) ++_p;
    return _p != start;
  }

  bool number() {
    const char* start = _p;
    if (at('-')) ++_p;
    if (at('0'))
      ++_p;
    else if (_p == _end || !isDigit(*_p) || !digits())
      return false;
    bool integral = true;
    if (at('.')) {
      ++_p;
      integral = false;
      if (!digits()) return false;
    }
    if (at('e') || at('E')) {
      ++_p;
      integral = false;
      if (at('+') || at('-')) ++_p;
      if (!digits()) return false;
    }
    return _b.number(start, static_cast<std::size_t>(_p - start), integral);
  }

  const char* _p;
  const char* const _end;
  ValueBuilder& _b;
  std::string& _scratch;
};

}  // namespace

namespace {

bool readInto(const char* text, std::size_t size, Json::Value& root) {
  if (!text || size == 0) return false;
  thread_local Shapes shapes;
  thread_local ValueBuilder::Scratch scratch;
  thread_local std::string unescaped;
  bool read = false;
  {
    ValueBuilder builder(root, shapes, scratch, std::memchr(text, '\xED', size) != nullptr);
    read = TextReader(text, size, builder, unescaped).read();
  }
  if (unescaped.capacity() > 64 * 1024) std::string().swap(unescaped);  // a large text leaves no large buffer behind
  return read;
}

}  // namespace

bool JsonValueReader::read(const char* text, std::size_t size, Json::Value& out) {
  Json::Value root;
  if (!readInto(text, size, root)) return false;
  out.swapPayload(root);
  return true;
}

bool JsonValueReader::readOver(const char* text, std::size_t size, Json::Value& value) {
  return readInto(text, size, value);
}
