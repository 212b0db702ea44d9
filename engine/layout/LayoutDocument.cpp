/*
 * Turns layout text into a tree of NodeSpec values plus timelines, collecting findings on the way
 * instead of throwing. `parse` checks the size, reads the JSON and then descends through
 * `parseNode`, which fills each node in place with the help of the field, binding and custom
 * parsers. A malformed detail is warned about and dropped; a fatal finding inside a node ends the
 * descent. Ids are made unique before the timelines are parsed against the tree, and autoplay is
 * matched last because it names one of those timelines.
 */
#include "engine/layout/LayoutDocument.h"

#include <json/reader.h>

#include <map>
#include <memory>
#include <sstream>

#include "engine/layout/LayoutIssues.h"
#include "engine/layout/TimelineSpecParser.h"

namespace engine {
namespace {

// JSON nesting the parser follows; a node level takes two (the node and its children array).
constexpr int kMaxJsonNesting = 400;

// Ties a field name to the rule its value must meet and to the setter that stores it. `set` is a
// plain function pointer, so the lambdas in the table cannot capture anything.
struct FieldRule {
  const char* name;
  ValueRule rule;
  void (*set)(NodeFields&, const Json::Value&);
};

const std::vector<FieldRule>& fieldRules() {
  static const std::vector<FieldRule> rules = {
      {"tag", {ValueKind::Int, {}}, [](NodeFields& f, const Json::Value& v) { f.tag = LayoutValues::toInt(v); }},
      {"z", {ValueKind::Int, {}}, [](NodeFields& f, const Json::Value& v) { f.z = LayoutValues::toInt(v); }},
      {"position",
       {ValueKind::Pair, {}},
       [](NodeFields& f, const Json::Value& v) { f.position = LayoutValues::toPoint(v); }},
      {"anchor",
       {ValueKind::Pair, {}},
       [](NodeFields& f, const Json::Value& v) { f.anchor = LayoutValues::toPoint(v); }},
      {"size", {ValueKind::Pair, {}}, [](NodeFields& f, const Json::Value& v) { f.size = LayoutValues::toSize(v); }},
      {"scale",
       {ValueKind::Scale, {}},
       [](NodeFields& f, const Json::Value& v) { f.scale = LayoutValues::toScale(v); }},
      {"visible", {ValueKind::Bool, {}}, [](NodeFields& f, const Json::Value& v) { f.visible = v.asBool(); }},
      {"rotation",
       {ValueKind::Number, {}},
       [](NodeFields& f, const Json::Value& v) { f.rotation = LayoutValues::toFloat(v); }},
      {"color",
       {ValueKind::Color, {}},
       [](NodeFields& f, const Json::Value& v) { f.color = LayoutValues::toColor(v); }},
      {"opacity",
       {ValueKind::Byte, {}},
       [](NodeFields& f, const Json::Value& v) { f.opacity = static_cast<std::uint8_t>(LayoutValues::toInt(v)); }},
      {"ignoreAnchor", {ValueKind::Bool, {}}, [](NodeFields& f, const Json::Value& v) { f.ignoreAnchor = v.asBool(); }},
  };
  return rules;
}

// Names accepted on a node with a class. A field added to `fieldRules` must be listed here too,
// and in `kIncludeFields` if includes may set it.
const std::vector<const char*> kNodeFields = {
    "class", "id",      "tag",          "z",     "position", "anchor", "size",   "scale",  "visible", "rotation",
    "color", "opacity", "ignoreAnchor", "props", "member",   "tap",    "events", "custom", "children"};
// Used twice: `parseNode` warns about names outside this list, and `parseFields` skips the table's
// rules for them. A "size" on an include is therefore warned about and not stored.
const std::vector<const char*> kIncludeFields = {"include", "id",    "tag",     "z",     "position",
                                                 "anchor",  "scale", "visible", "member"};
const ValueRule kName{ValueKind::String, {}};

// The type is tested first because jsoncpp's `asString` converts numbers to text and throws on
// arrays and objects.
bool nonEmptyString(const Json::Value& v) { return v.isString() && !v.asString().empty(); }

// {nameKey: text, "target": "root" | "owner"} under key; warned about and empty when malformed.
std::optional<std::pair<std::string, BindTarget>> namedBinding(const Json::Value& v, const char* key,
                                                               const char* nameKey, const std::string& path,
                                                               LayoutIssues& issues) {
  if (!v.isMember(key)) return std::nullopt;
  const Json::Value& b = v[key];
  auto target = issues.target(b, path + "/" + key);
  // The object test has to come first, since jsoncpp's `operator[]` throws on a value that is
  // neither an object nor null.
  if (!b.isObject() || !nonEmptyString(b[nameKey])) {
    issues.warn(path, std::string("\"") + key + "\" must be {\"" + nameKey + "\", \"target\"}; ignored");
    return std::nullopt;
  }
  if (!target) return std::nullopt;
  return std::make_pair(b[nameKey].asString(), *target);
}

bool parseJson(const std::string& text, Json::Value& out, std::string& errors) {
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  // Set after `strictMode`, which overwrites the settings, the stack limit included. At two levels
  // per node, 400 allows about 200 nested nodes and so also bounds the recursion of `parseNode`
  // and the tree walks.
  builder["stackLimit"] = kMaxJsonNesting;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  try {
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
  } catch (const std::exception& e) {  // the parser throws past its nesting limit
    errors = e.what();
    return false;
  }
}

}  // namespace

LayoutDocument LayoutDocument::parse(const std::string& text) {
  LayoutDocument doc;
  LayoutIssues issues;
  Json::Value top;
  std::string errors;
  if (text.size() > kMaxBytes) {
    issues.fatal("", "the file is over 4 MiB");
  } else if (!parseJson(text, top, errors) || !top.isObject()) {
    // Keeps the first two lines of the parser's message. With fewer than two line breaks the
    // search ends at npos and the whole text stays; without any, npos + 1 wraps to 0, which is
    // still a valid start. Valid JSON that is an array leaves `errors` empty, so no colon is
    // added.
    std::string first = errors.substr(0, errors.find('\n', errors.find('\n') + 1));
    issues.fatal("", "not a JSON object" + (first.empty() ? std::string() : ": " + first));
  } else {
    issues.unknownFields(top, {"format", "root", "timelines", "autoplay"}, "");
    const Json::Value& format = top["format"];
    // A wrong format does not stop the parse: the nodes are still read and their findings added,
    // but the document ends up not ok.
    if (!LayoutValues::isInt(format) || format.asInt() != 1) issues.fatal("/format", "\"format\" must be 1");
    if (!top["root"].isObject()) {
      issues.fatal("/root", "no root node");
    } else if (doc.parseNode(top["root"], "/root", doc._root, issues)) {
      // Must run before the timelines are parsed, so that they are given a tree in which an id
      // names at most one node.
      doc.checkIds(issues);
      doc._timelines = TimelineSpecParser::parse(top, doc._root, issues);
      if (const Json::Value* a = issues.field(top, "autoplay", kName, "/autoplay")) {
        doc._autoplay = a->asString();
        bool found = false;
        for (const auto& t : doc._timelines) found = found || t.name == doc._autoplay;
        if (!found) {
          issues.warn("/autoplay", "no timeline \"" + doc._autoplay + "\"; nothing autoplays");
          doc._autoplay.clear();
        }
      }
    }
  }
  doc._ok = !issues.hasFatal();
  doc._issues = issues.take();
  return doc;
}

// Returns false only after a fatal finding, and each caller passes that up, so the first fatal
// node ends the parse with the tree partly filled. Warnings do not affect the result.
bool LayoutDocument::parseNode(const Json::Value& v, const std::string& path, NodeSpec& out, LayoutIssues& issues) {
  out.path = path;
  if (!v.isObject()) {
    issues.fatal(path, "a node must be an object");
    return false;
  }
  bool isInclude = v.isMember("include");
  // An include stands for another file's root: it returns early, without being counted and without
  // props, custom values or children being read.
  if (isInclude) {
    if (v.isMember("class")) {
      issues.fatal(path, "a node has \"class\" or \"include\", not both");
      return false;
    }
    if (!nonEmptyString(v["include"])) {
      issues.fatal(path, "\"include\" must be a layout path");
      return false;
    }
    out.include = v["include"].asString();
    for (const auto& key : v.getMemberNames()) {
      bool used = false;
      for (const char* n : kIncludeFields) used = used || key == n;
      if (!used) issues.warn(path, "\"" + key + "\" is not used on an include; ignored");
    }
    if (const Json::Value* id = issues.field(v, "id", kName, path)) out.id = id->asString();
    parseFields(v, path, out.fields, issues);
    parseBindings(v, path, out, issues);
    return true;
  }
  if (!nonEmptyString(v["class"])) {
    issues.fatal(path, "a node needs a \"class\" (or an \"include\")");
    return false;
  }
  out.className = v["class"].asString();
  // Counted before the children are read, so a parent precedes them. The 10000th node passes and
  // the 10001st is fatal.
  if (++_nodeCount > kMaxNodes) {
    issues.fatal(path, "over 10000 nodes");
    return false;
  }
  issues.unknownFields(v, kNodeFields, path);
  if (const Json::Value* id = issues.field(v, "id", kName, path)) out.id = id->asString();
  parseFields(v, path, out.fields, issues);
  if (v.isMember("props")) {
    if (v["props"].isObject()) {
      // jsoncpp returns member names sorted, so properties are stored in name order, not in the
      // order of the file.
      for (const auto& name : v["props"].getMemberNames()) out.props.emplace_back(name, v["props"][name]);
    } else {
      issues.warn(path, "\"props\" must be an object; ignored");
    }
  }
  parseBindings(v, path, out, issues);
  parseCustom(v, path, out, issues);
  if (v.isMember("children") && !v["children"].isArray()) issues.warn(path, "\"children\" must be an array; ignored");
  if (v["children"].isArray()) {
    const Json::Value& children = v["children"];
    // Sized once before the recursion, because `parseNode` fills the elements by reference and a
    // growing vector would move them.
    out.children.resize(children.size());
    for (Json::ArrayIndex i = 0; i < children.size(); ++i) {
      if (!parseNode(children[i], path + "/children/" + std::to_string(i), out.children[i], issues)) return false;
    }
  }
  return true;
}

void LayoutDocument::parseFields(const Json::Value& v, const std::string& path, NodeFields& out, LayoutIssues& issues) {
  bool isInclude = v.isMember("include");
  for (const auto& rule : fieldRules()) {
    if (isInclude) {
      bool allowed = false;
      for (const char* n : kIncludeFields) allowed = allowed || std::string(n) == rule.name;
      if (!allowed) continue;
    }
    // Null means there is no usable value, so the field in `out` stays as it was.
    if (const Json::Value* f = issues.field(v, rule.name, rule.rule, path)) rule.set(out, *f);
  }
}

void LayoutDocument::parseBindings(const Json::Value& v, const std::string& path, NodeSpec& out, LayoutIssues& issues) {
  if (auto m = namedBinding(v, "member", "name", path, issues)) out.member = MemberSpec{m->first, m->second};
  // A tap has no event mask, hence the 0; entries of `events` carry a positive one.
  if (auto t = namedBinding(v, "tap", "selector", path, issues)) out.tap = SelectorSpec{t->first, t->second, 0};
  if (v.isMember("events") && !v["events"].isArray()) issues.warn(path, "\"events\" must be an array; ignored");
  if (!v["events"].isArray()) return;
  const Json::Value& events = v["events"];
  for (Json::ArrayIndex i = 0; i < events.size(); ++i) {
    const Json::Value& e = events[i];
    std::string at = path + "/events/" + std::to_string(i);
    auto target = issues.target(e, at);
    // Order matters: the object test guards the lookups, and `isInt` guards `asInt`. A bad event
    // is skipped alone, and the others are kept.
    if (!e.isObject() || !nonEmptyString(e["selector"]) || !LayoutValues::isInt(e["mask"]) || e["mask"].asInt() <= 0) {
      issues.warn(at, "an event needs a \"selector\" and a positive \"mask\"; ignored");
    } else if (target) {
      out.events.push_back(SelectorSpec{e["selector"].asString(), *target, e["mask"].asInt()});
    }
  }
}

void LayoutDocument::parseCustom(const Json::Value& v, const std::string& path, NodeSpec& out, LayoutIssues& issues) {
  if (!v.isMember("custom")) return;
  const Json::Value& custom = v["custom"];
  if (!custom.isObject()) {
    issues.warn(path, "\"custom\" must be an object; ignored");
    return;
  }
  for (const auto& name : custom.getMemberNames()) {
    const Json::Value& c = custom[name];
    if (c.isString())
      out.custom.emplace_back(name, CustomValue::ofString(c.asString()));
    else if (c.isBool())
      out.custom.emplace_back(name, CustomValue::ofBool(c.asBool()));
    else if (LayoutValues::isInt(c))
      out.custom.emplace_back(name, CustomValue::ofInt(c.asInt()));
    else if (LayoutValues::isNumber(c))
      out.custom.emplace_back(name, CustomValue::ofFloat(LayoutValues::toFloat(c)));
    else
      issues.warn(path, "custom \"" + name + "\" must be a string, number or boolean; ignored");
  }
}

// Walks parents before children, so the first node in file order keeps a repeated id and later
// ones lose theirs but stay in the tree. `emplace` leaves the existing entry alone, so the warning
// names the first user's path.
void LayoutDocument::checkIds(LayoutIssues& issues) {
  std::map<std::string, std::string> seen;
  std::function<void(NodeSpec&)> walk = [&](NodeSpec& n) {
    if (!n.id.empty()) {
      auto [it, fresh] = seen.emplace(n.id, n.path);
      if (!fresh) {
        issues.warn(n.path, "id \"" + n.id + "\" is already used at " + it->second + "; ignored");
        n.id.clear();
      }
    }
    for (auto& c : n.children) walk(c);
  };
  walk(_root);
}

// Passes references to the stored nodes themselves, parent first. Callers may keep their addresses
// while the document stays in place; LayoutFileSet uses them as map keys.
void LayoutDocument::forEachNode(const std::function<void(const NodeSpec&)>& fn) const {
  std::function<void(const NodeSpec&)> walk = [&](const NodeSpec& n) {
    fn(n);
    for (const auto& c : n.children) walk(c);
  };
  walk(_root);
}

}  // namespace engine
