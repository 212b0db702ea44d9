#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WebSocketDelegate;

// The zone's end of the client's WebSocket channel, played by a fuzz target: the socket opens at once, frames
// go to the client through its ordinary hand-over, and the director steps a frame after each.
namespace fuzzing {

// Makes every socket of the client this fake, and the network look up. Once, at start.
void installZoneChannel();
// One director step of a 60 Hz frame on the manual clock.
void stepFrame();
// A frame from the zone, then a step.
void deliverFrame(const std::vector<std::uint8_t>& bytes, bool binary);
void deliverText(const std::string& text);
// Connects and initialises when the channel is not open (at the start, or after an input closed it); the
// init's answer carries initData (a JSON object's text).
void ensureOpen(WebSocketDelegate* ws, const std::string& initData);

}  // namespace fuzzing
