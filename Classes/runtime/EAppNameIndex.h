#pragma once

// Which edition's logo the application's title selects.
struct EAppNameIndex {
  enum Enum {
    Zhongren = 0,     // "众人嘟嘟乐"
    Simplified = 1,   // "霜岭群英", and any other title
    Traditional = 2,  // "霜嶺群英"
  };
};
