#pragma once

namespace devserver::zone {

class ZoneService;

// The world's own handlers: one line per servlet route and channel message.
void installDefaultRoutes(ZoneService& service);

}  // namespace devserver::zone
