#pragma once

// When each kind of activity-bar thing is on the bar, glows and has happened: one row per kind, computed
// straight from the player, the tables, the locks and the server clock (the bar asks every second and every
// frame).
namespace thing_rules {

using Check = bool (*)();

struct Rule {
  int type = 0;
  Check shown = nullptr;        // null: as happened
  Check highlighted = nullptr;  // null: as happened
  Check happened = nullptr;

  bool isShown() const { return shown ? shown() : happened(); }
  bool isHighlighted() const { return highlighted ? highlighted() : happened(); }
};

// The row of a kind; a row that answers false to everything for an unknown kind.
const Rule& ruleOf(int type);
// Whether the kind has a row (1 to 18 and 101).
bool isKnown(int type);

}  // namespace thing_rules
