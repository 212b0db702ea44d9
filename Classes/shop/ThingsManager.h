#pragma once

#include <vector>

#include "engine/base/RefCounted.h"
#include "shop/Thing.h"

// The things of the activity bar, in "Things.json" order; owns them.
class ThingsManager : public engine::RefCounted {
 public:
  static constexpr const char* kFile = "Things.json";

  ThingsManager() = default;
  ~ThingsManager() override;

  // Reads the file through the search path and appends one thing per known id (1 to 18; 101 only while the
  // Tapjoy offer wall is enabled). Unknown ids and malformed entries are skipped; a missing or non-array
  // file adds nothing.
  void init();
  const std::vector<Thing*>& things() const { return _things; }

 private:
  void clear();
  std::vector<Thing*> _things;
};
