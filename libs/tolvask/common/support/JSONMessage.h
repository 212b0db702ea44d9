#pragma once

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "libs/tolvask/common/support/JSONObject.h"

// One scalar member of a message: a JSON value named after its key, null until set.
#define TOLVASK_JSON_FIELD(key) \
  Json::Value f_##key;          \
  void set_f_##key(const Json::Value& v) { f_##key = v; }

// A list of records under its key, emptied by clear_f_<key>.
#define TOLVASK_JSON_LIST(Record, key)          \
  std::vector<std::unique_ptr<Record>> f_##key; \
  void clear_f_##key() { f_##key.clear(); }

// A table entry binding a key to its member.
#define TOLVASK_JSON_KEY(Class, key) \
  { #key, &Class::f_##key }

namespace tolvask {

// The common machinery of every message class D: its name, its prototype, and decoding and encoding of its
// scalar members through D::fields() (the table of keys and members). D adds its lists on top.
template <class D>
class JSONMessage : public JSONObject {
 public:
  struct Field {
    const char* key;
    Json::Value D::*member;
  };

  std::string GetTypeName() const override { return D::kTypeName; }
  JSONObject* build(const Json::Value& value) const override { return D::parseJson(value); }

  // A new message decoded from the value (the caller owns it), or null for JSON null.
  static D* parseJson(const Json::Value& value) {
    if (value.isNull()) return nullptr;
    D* message = new D();
    message->decode(value);
    return message;
  }
  // The table of scalar members; a class with none keeps this empty one.
  static const std::vector<Field>& fields() {
    static const std::vector<Field> kNone;
    return kNone;
  }
  // The class's prototype for the codec.
  static const D& default_instance() {
    static const D instance;
    return instance;
  }

  void decode(const Json::Value& value) override {
    D& self = static_cast<D&>(*this);
    for (const Field& f : D::fields())
      self.*(f.member) = value.isObject() ? value.get(f.key, Json::Value()) : Json::Value();
  }
  void encode(Json::Value& value) const override {
    const D& self = static_cast<const D&>(*this);
    for (const Field& f : D::fields())
      if (!(self.*(f.member)).isNull()) value[f.key] = self.*(f.member);
  }

 protected:
  // Each element through R::parseJson, in order (JSON null gives an empty slot); no array, no elements.
  template <class R>
  static void decodeList(const Json::Value& value, const char* key, std::vector<std::unique_ptr<R>>& list) {
    list.clear();
    if (!value.isObject() || !value[key].isArray()) return;
    for (const Json::Value& element : value[key]) list.emplace_back(R::parseJson(element));
  }
  template <class R>
  static void encodeList(Json::Value& value, const char* key, const std::vector<std::unique_ptr<R>>& list) {
    if (list.empty()) return;
    Json::Value array(Json::arrayValue);
    for (const auto& element : list) array.append(element ? element->toJson() : Json::Value());
    value[key] = array;
  }
  // Arrays of plain values: elements of another type are dropped.
  static void decodeInts(const Json::Value& value, const char* key, std::vector<int>& list) {
    list.clear();
    if (!value.isObject() || !value[key].isArray()) return;
    for (const Json::Value& element : value[key])
      if (element.isInt()) list.push_back(element.asInt());
  }
  static void decodeStrings(const Json::Value& value, const char* key, std::vector<std::string>& list) {
    list.clear();
    if (!value.isObject() || !value[key].isArray()) return;
    for (const Json::Value& element : value[key])
      if (element.isString()) list.push_back(element.asString());
  }
  template <class T>
  static void encodeValues(Json::Value& value, const char* key, const std::vector<T>& list) {
    if (list.empty()) return;
    Json::Value array(Json::arrayValue);
    for (const T& element : list) array.append(Json::Value(element));
    value[key] = array;
  }
};

}  // namespace tolvask
