#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/layout/CustomValue.h"

namespace engine {

// The parsed, checked content of a layout file: plain values the reader builds from.

// Fields every node may carry; absent ones leave the node's own defaults.
struct NodeFields {
  std::optional<int> tag;
  std::optional<int> z;
  std::optional<Point> position;
  std::optional<Point> anchor;
  std::optional<Size> size;
  std::optional<Point> scale;  // (sx, sy)
  std::optional<bool> visible;
  std::optional<float> rotation;
  std::optional<Rgb> color;
  std::optional<std::uint8_t> opacity;
  std::optional<bool> ignoreAnchor;
};

// Where a binding goes: the document root or the owner given to the reader.
enum class BindTarget { Root, Owner };

struct MemberSpec {
  std::string name;
  BindTarget target = BindTarget::Root;
};

struct SelectorSpec {
  std::string selector;
  BindTarget target = BindTarget::Root;
  int mask = 0;  // button events only
};

struct NodeSpec {
  std::string path;       // JSON path in its file, "/root/children/0"
  std::string className;  // empty for an include
  std::string include;    // the sub-layout path, as written
  std::string id;
  NodeFields fields;
  std::vector<std::pair<std::string, Json::Value>> props;  // in name order
  std::optional<MemberSpec> member;
  std::optional<SelectorSpec> tap;
  std::vector<SelectorSpec> events;
  std::vector<std::pair<std::string, CustomValue>> custom;  // in name order
  std::vector<NodeSpec> children;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, Frame };

// One key of a property track; the member that the property uses is set.
struct TrackKey {
  float time = 0;
  Point point;  // position, or (sx, sy) for scale
  float number = 0;
  Rgb color;
  bool flag = false;
  std::string frame;
};

struct TrackSpec {
  std::string nodeId;
  TrackProperty property = TrackProperty::Position;
  std::vector<TrackKey> keys;  // sorted by time, at least one
};

struct CallSpec {
  std::string path;  // "/timelines/0/calls/1"
  float at = 0;
  std::string selector;
  BindTarget target = BindTarget::Root;
};

struct TimelineSpec {
  std::string name;
  float duration = 0;
  std::string next;  // empty: none
  std::vector<TrackSpec> tracks;
  std::vector<CallSpec> calls;  // file order
};

// One finding about a file. Fatal ones make it unreadable; the others are ignored parts.
struct LayoutIssue {
  bool fatal = false;
  std::string nodePath;
  std::string text;
};

}  // namespace engine
