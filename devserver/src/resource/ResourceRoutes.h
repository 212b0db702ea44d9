#pragma once

namespace devserver {
class World;
namespace net {
class ServerCore;
}
}  // namespace devserver

namespace devserver::resource {

// The resource address: GET /res/version.txt (the package's version) and GET /res/package.zip.
class ResourceRoutes {
 public:
  static void install(net::ServerCore& core, World& world);
};

}  // namespace devserver::resource
