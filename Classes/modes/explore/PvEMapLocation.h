#pragma once

// A tile (column x, row y) of an explore map, ordered by column, then row.
struct PvEMapLocation {
  float x = 0;
  float y = 0;

  PvEMapLocation() = default;
  PvEMapLocation(float column, float row) : x(column), y(row) {}

  // -1, 0 or 1 in the order of operator<.
  int compare(const PvEMapLocation& other) const;
  bool operator<(const PvEMapLocation& other) const { return compare(other) < 0; }
  bool operator==(const PvEMapLocation& other) const { return x == other.x && y == other.y; }
  bool operator!=(const PvEMapLocation& other) const { return !(*this == other); }
};
