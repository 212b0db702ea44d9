#pragma once

// The kinds of red-dot counters the hub shows.
struct EBadgeType {
  enum Enum {
    Bag = 4,
    DailyQuest = 5,
  };
};
