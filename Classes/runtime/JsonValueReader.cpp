#include "runtime/JsonValueReader.h"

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

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

// An integer as jsoncpp types it: Int64 when it fits there, UInt64 when only there. False past 64 bits, where
// jsoncpp goes its own way.
bool integerValue(const char* text, const char* end, Json::Value& out) {
  constexpr std::uint64_t kNegativeLimit = std::uint64_t(1) << 63;
  const bool negative = *text == '-';
  const std::uint64_t limit = negative ? kNegativeLimit : std::numeric_limits<std::uint64_t>::max();
  std::uint64_t magnitude = 0;
  for (const char* p = negative ? text + 1 : text; p < end; ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (negative)
    out = Json::Value(magnitude == kNegativeLimit ? std::numeric_limits<Json::Int64>::min()
                                                  : -static_cast<Json::Int64>(magnitude));
  else if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<Json::Int64>::max()))
    out = Json::Value(static_cast<Json::Int64>(magnitude));
  else
    out = Json::Value(static_cast<Json::UInt64>(magnitude));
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
  out = Json::Value(value);
  return true;
}

// The reader has checked the number's form; jsoncpp takes it as an integer when it has neither fraction nor
// exponent.
bool numberValue(const char* text, std::size_t length, Json::Value& out) {
  bool integral = true;
  for (std::size_t i = 0; i < length && integral; ++i) integral = text[i] != '.' && text[i] != 'e' && text[i] != 'E';
  return integral ? integerValue(text, text + length, out) : realValue(text, text + length, out);
}

// A UTF-8 form of a surrogate code point (ED A0..BF): rapidjson and jsoncpp may treat an escape of one
// differently, so such text is left to jsoncpp.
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
  static constexpr std::size_t kMinMembers = 3;
  static constexpr std::size_t kMaxMembers = 64;
  static constexpr std::size_t kMaxShapes = 256;
  static constexpr std::size_t kMaxKeyBytes = 256 * 1024;

  struct Shape {
    std::string run;                      // its keys as a KeyRun holds them
    std::vector<std::string_view> names;  // into run, in the order of the text
    std::vector<std::uint32_t> slotOf;    // for each key, its place in the model's (sorted) order
    Json::Value model;                    // the keys, each with a null value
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
    KeyRun::each(shape->run, [&](std::string_view name) { shape->names.push_back(name); });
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
  std::unordered_map<std::size_t, const Shape*> _guesses;            // by the hash of their first keys
  std::size_t _keyBytes = 0;
};

// A container not yet closed: built in place in its parent. An object follows its guessed shape while its keys
// do; at the first that does not it is rebuilt member by member.
struct Open {
  Json::Value* value;
  const Shapes::Shape* shape;  // the shape it follows, or null
  std::uint32_t count;         // members so far
  std::size_t firstSlot;       // its members' places when it follows a shape
  std::size_t firstKey;        // its keys in the run when it does not
};

// Builds the value from the reader's events, each container in place in its parent. An object's members go in
// by key so that a later duplicate replaces the earlier one, as jsoncpp does.
class ValueBuilder {
 public:
  // The stacks, kept by each thread from one read to the next so that they need not grow again.
  struct Scratch {
    std::vector<Open> open;            // innermost last
    std::vector<Json::Value*> slots;   // the members of the objects that follow a shape, in sorted order
    KeyRun keys;                       // the keys of the objects that do not
  };

  ValueBuilder(Json::Value& root, Shapes& shapes, Scratch& scratch) : _root(root), _shapes(shapes), _s(scratch) {
    _s.open.clear();
    _s.slots.clear();
    _s.keys.clear();
  }
  ~ValueBuilder() { _s.keys.trim(64 * 1024); }

  bool Null() { return place(Json::Value()); }
  bool Bool(bool b) { return place(Json::Value(b)); }
  bool Int(int) { return false; }  // numbers come as text
  bool Uint(unsigned) { return false; }
  bool Int64(std::int64_t) { return false; }
  bool Uint64(std::uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    Json::Value number;
    return numberValue(text, length, number) && place(std::move(number));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return !holdsSurrogate(text, length) && place(Json::Value(text, text + length));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (holdsSurrogate(text, length)) return false;
    Open& open = _s.open.back();
    const std::string_view key(text, length);
    if (open.count == 0 && !open.shape) follow(open, _shapes.guess(key));
    if (open.shape && (open.count == open.shape->names.size() || open.shape->names[open.count] != key)) leave(open);
    if (open.shape) {
      _slot = _s.slots[open.firstSlot + open.shape->slotOf[open.count]];
    } else {
      _s.keys.add(text, length);
      _slot = open.value->demand(text, text + length);
    }
    ++open.count;
    return true;
  }
  bool StartObject() { return start(Json::objectValue); }
  bool EndObject(rapidjson::SizeType) {
    Open& open = _s.open.back();
    if (open.shape && open.count != open.shape->names.size()) leave(open);
    if (!open.shape) _shapes.learn(_s.keys.from(open.firstKey), open.count, *open.value);
    return end();
  }
  bool StartArray() { return start(Json::arrayValue); }
  bool EndArray(rapidjson::SizeType) { return end(); }

 private:
  Json::Value* place(Json::Value&& value) {
    Json::Value* at;
    if (_s.open.empty())
      at = &_root;
    else if (_s.open.back().value->isArray())
      at = &_s.open.back().value->append(Json::Value());
    else
      at = _slot;
    at->swapPayload(value);
    return at;
  }

  bool start(Json::ValueType type) {
    if (_s.open.size() >= JsonValueReader::kMaxDepth) return false;
    _s.open.push_back(Open{place(Json::Value(type)), nullptr, 0, _s.slots.size(), _s.keys.size()});
    return true;
  }

  bool end() {
    const Open& open = _s.open.back();
    _s.slots.resize(open.firstSlot);
    _s.keys.truncate(open.firstKey);
    _s.open.pop_back();
    return true;
  }

  // Starts an empty object as a copy of the guessed shape.
  void follow(Open& open, const Shapes::Shape* shape) {
    if (!shape) return;
    Json::Value copy(shape->model);
    open.value->swapPayload(copy);
    for (auto member = open.value->begin(); member != open.value->end(); ++member) _s.slots.push_back(&*member);
    open.shape = shape;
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
  Json::Value* _slot = nullptr;  // the member the last key named
};

}  // namespace

bool JsonValueReader::read(const char* text, std::size_t size, Json::Value& out) {
  if (!text || size == 0) return false;
  thread_local Shapes shapes;
  thread_local ValueBuilder::Scratch scratch;
  Json::Value root;
  ValueBuilder builder(root, shapes, scratch);
  rapidjson::MemoryStream stream(text, size);
  rapidjson::Reader reader;
  if (reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, builder).IsError()) return false;
  if (stream.Tell() != size) return false;  // a NUL byte before the end: jsoncpp sees what follows
  out.swapPayload(root);
  return true;
}
