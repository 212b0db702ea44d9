#pragma once

namespace tolvask {
namespace platform_packets_codec {

// Registers the prototype of every platform message and record class with the codec under its type name.
// Calling it again registers the same prototypes again.
void init();

}  // namespace platform_packets_codec
}  // namespace tolvask
