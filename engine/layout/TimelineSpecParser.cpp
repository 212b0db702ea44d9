/*
 * Turns the `timelines` array of a layout file into TimelineSpec values, dropping broken parts
 * singly: a bad key costs that key, a track left without keys costs that track. parse() collects
 * the node ids first, then reads each timeline's duration before its tracks and calls, since both
 * are compared with it. parseTrack() picks a row of a property table that says how to check and
 * store the key values. Chain targets are resolved last, when all names are known.
 */
#include "engine/layout/TimelineSpecParser.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/layout/LayoutIssues.h"

namespace engine {
namespace {

// One row ties a property's name to the rule for its values and to the key field they go into. set
// is a plain function pointer, so its lambdas can't capture anything.
struct PropertyRule {
  const char* name;
  TrackProperty property;
  ValueRule rule;
  void (*set)(TrackKey&, const Json::Value&);
};

const std::vector<PropertyRule>& propertyRules() {
  // Position and scale share k.point, rotation and opacity share k.number. applyKey() in
  // Timelines.cpp reads the same field for each property, so the two must change together.
  static const std::vector<PropertyRule> rules = {
      {"position",
       TrackProperty::Position,
       {ValueKind::Pair, {}},
       [](TrackKey& k, const Json::Value& v) { k.point = LayoutValues::toPoint(v); }},
      {"scale",
       TrackProperty::Scale,
       {ValueKind::Scale, {}},
       [](TrackKey& k, const Json::Value& v) { k.point = LayoutValues::toScale(v); }},
      {"rotation",
       TrackProperty::Rotation,
       {ValueKind::Number, {}},
       [](TrackKey& k, const Json::Value& v) { k.number = LayoutValues::toFloat(v); }},
      {"opacity",
       TrackProperty::Opacity,
       {ValueKind::Byte, {}},
       [](TrackKey& k, const Json::Value& v) { k.number = LayoutValues::toFloat(v); }},
      {"color",
       TrackProperty::Color,
       {ValueKind::Color, {}},
       [](TrackKey& k, const Json::Value& v) { k.color = LayoutValues::toColor(v); }},
      {"visible",
       TrackProperty::Visible,
       {ValueKind::Bool, {}},
       [](TrackKey& k, const Json::Value& v) { k.flag = v.asBool(); }},
      {"frame",
       TrackProperty::Frame,
       {ValueKind::String, {}},
       [](TrackKey& k, const Json::Value& v) { k.frame = v.asString(); }},
  };
  return rules;
}

// The returned pointer stays valid after the call because the table is static and never changes.
const PropertyRule* findProperty(const Json::Value& v) {
  if (!v.isString()) return nullptr;
  for (const auto& r : propertyRules())
    if (v.asString() == r.name) return &r;
  return nullptr;
}

std::set<std::string> idsOf(const NodeSpec& root) {
  std::set<std::string> ids;
  std::function<void(const NodeSpec&)> walk = [&](const NodeSpec& n) {
    if (!n.id.empty()) ids.insert(n.id);
    for (const auto& c : n.children) walk(c);
  };
  walk(root);
  return ids;
}

// On false, out may be half filled, since the node id and property are set before the keys are
// read; the caller must discard it.
bool parseTrack(const Json::Value& t, const std::string& path, const std::set<std::string>& ids, float duration,
                TrackSpec& out, LayoutIssues& issues) {
  if (!t.isObject() || !t["node"].isString() || !ids.count(t["node"].asString())) {
    issues.warn(path, "a track needs the \"node\" id of a node in this file; ignored");
    return false;
  }
  const PropertyRule* prop = findProperty(t["property"]);
  if (!prop) {
    issues.warn(path,
                "a track's \"property\" must be one of position, scale, rotation, opacity, color, visible, "
                "frame; ignored");
    return false;
  }
  issues.unknownFields(t, {"node", "property", "keys"}, path);
  out.nodeId = t["node"].asString();
  out.property = prop->property;
  const Json::Value& keys = t["keys"];
  for (Json::ArrayIndex i = 0; keys.isArray() && i < keys.size(); ++i) {
    const Json::Value& k = keys[i];
    std::string at = path + "/keys/" + std::to_string(i);
    // The array and size tests guard k[0] and k[1], and the number test guards asDouble(), so
    // their order matters.
    if (!k.isArray() || k.size() != 2 || !LayoutValues::isNumber(k[0]) || k[0].asDouble() < 0 ||
        !LayoutValues::matches(prop->rule, k[1])) {
      issues.warn(at, std::string("a key must be [time, value] with the value ") + LayoutValues::describe(prop->rule) +
                          "; ignored");
      continue;
    }
    TrackKey key;
    key.time = LayoutValues::toFloat(k[0]);
    // Late and unordered keys are kept with a warning. With duration 2 and key times 1.5, 0.5,
    // 2.5, the second warns because 0.5 < 1.5, the third because 2.5 > 2, and the sort below gives
    // 0.5, 1.5, 2.5.
    if (key.time > duration) issues.warn(at, "the key is past the timeline's duration");
    prop->set(key, k[1]);
    if (!out.keys.empty() && key.time < out.keys.back().time) issues.warn(at, "keys must be in time order; sorted");
    out.keys.push_back(key);
  }
  if (out.keys.empty()) {
    issues.warn(path, "a track needs \"keys\"; ignored");
    return false;
  }
  // Stable, so keys with equal times keep file order, which decides the first or last key on a
  // tie.
  std::stable_sort(out.keys.begin(), out.keys.end(),
                   [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; });
  return true;
}

// Calls stay in file order here, while Timelines::Timeline wants them by time. A missing `calls`
// arrives as a null value, and the isArray() test then ends the loop at once.
void parseCalls(const Json::Value& calls, const std::string& path, TimelineSpec& out, LayoutIssues& issues) {
  for (Json::ArrayIndex i = 0; calls.isArray() && i < calls.size(); ++i) {
    const Json::Value& c = calls[i];
    std::string at = path + "/calls/" + std::to_string(i);
    auto target = issues.target(c, at);
    if (!c.isObject() || !LayoutValues::isNumber(c["at"]) || c["at"].asDouble() < 0 || !c["selector"].isString() ||
        c["selector"].asString().empty()) {
      issues.warn(at, "a call needs \"at\" (seconds) and a \"selector\"; ignored");
      continue;
    }
    if (!target) continue;
    CallSpec call{at, LayoutValues::toFloat(c["at"]), c["selector"].asString(), *target};
    if (call.at > out.duration) issues.warn(at, "the call is past the timeline's duration; it runs at the end");
    out.calls.push_back(call);
  }
}

}  // namespace

std::vector<TimelineSpec> TimelineSpecParser::parse(const Json::Value& top, const NodeSpec& root,
                                                    LayoutIssues& issues) {
  std::vector<TimelineSpec> out;
  if (!top.isMember("timelines")) return out;
  const Json::Value& list = top["timelines"];
  if (!list.isArray()) {
    issues.warn("/timelines", "\"timelines\" must be an array; ignored");
    return out;
  }
  std::set<std::string> ids = idsOf(root);
  std::set<std::string> names;
  std::vector<std::string> paths;
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    const Json::Value& t = list[i];
    std::string path = "/timelines/" + std::to_string(i);
    if (!t.isObject() || !t["name"].isString() || t["name"].asString().empty()) {
      issues.warn(path, "a timeline needs a \"name\"; ignored");
      continue;
    }
    TimelineSpec def;
    def.name = t["name"].asString();
    // The first timeline of a name wins. Past this point the timeline is kept whatever its parts
    // hold, so names matches the names in out exactly.
    if (!names.insert(def.name).second) {
      issues.warn(path, "timeline \"" + def.name + "\" is already defined; ignored");
      continue;
    }
    issues.unknownFields(t, {"name", "duration", "next", "tracks", "calls"}, path);
    // A negative duration becomes 0. The second test asks isMember(), so a duration that is
    // present but refused isn't also reported as missing.
    if (const Json::Value* d = issues.field(t, "duration", {ValueKind::Number, {}}, path))
      def.duration = std::max(0.0f, LayoutValues::toFloat(*d));
    else if (!t.isMember("duration"))
      issues.warn(path, "no \"duration\"; 0 s");
    if (const Json::Value* n = issues.field(t, "next", {ValueKind::String, {}}, path)) def.next = n->asString();
    if (t.isMember("tracks") && !t["tracks"].isArray()) issues.warn(path, "\"tracks\" must be an array; ignored");
    const Json::Value& tracks = t["tracks"];
    for (Json::ArrayIndex j = 0; tracks.isArray() && j < tracks.size(); ++j) {
      TrackSpec track;
      if (parseTrack(tracks[j], path + "/tracks/" + std::to_string(j), ids, def.duration, track, issues))
        def.tracks.push_back(std::move(track));
    }
    if (t.isMember("calls") && !t["calls"].isArray()) issues.warn(path, "\"calls\" must be an array; ignored");
    parseCalls(t["calls"], path, def, issues);
    out.push_back(std::move(def));
    paths.push_back(path);
  }
  // Done after the loop so that a timeline can chain to a later one, or to itself. paths runs
  // parallel to out, not to list: if entry 1 of three is dropped, out[1] has the path
  // /timelines/2.
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!out[i].next.empty() && !names.count(out[i].next)) {
      issues.warn(paths[i], "no timeline \"" + out[i].next + "\" to chain to; ignored");
      out[i].next.clear();
    }
  }
  return out;
}

}  // namespace engine
