#pragma once

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A blend function as the layout gives it (source and destination factors); kept, never applied.
struct BlendFunc {
  int src = 1;       // one
  int dst = 0x0303;  // one minus source alpha
  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

}  // namespace engine
