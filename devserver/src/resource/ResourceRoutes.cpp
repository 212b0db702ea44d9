/*
 * Adds two raw GET routes to the server core, one answering with the package's version text and
 * one with its zip bytes. Both ask the World when a request arrives, so nothing is copied at
 * install time.
 */
#include "devserver/src/resource/ResourceRoutes.h"

#include "devserver/World.h"
#include "devserver/src/net/ServerCore.h"

namespace devserver::resource {

namespace {

constexpr const char* kVersionPath = "/res/version.txt";
constexpr const char* kPackagePath = "/res/package.zip";

}  // namespace

void ResourceRoutes::install(net::ServerCore& core, World& world) {
  auto route = [&core](RawHandler handler) {
    net::HttpRoute r;
    r.channel = Channel::Raw;
    r.bodyLimit = core.limits().servletBody;
    r.handler = std::move(handler);
    return r;
  };
  // The handlers keep this pointer after install returns, so the World must outlive the routes.
  World* w = &world;
  core.routes().add("GET", kVersionPath,
                    route([w](const RawCall&) { return Reply::text(w->versionText() + "\n", "text/plain"); }));
  core.routes().add("GET", kPackagePath, route([w](const RawCall&) {
                      Reply r = Reply::bytes(w->package(), "application/zip");
                      r.gzipAllowed = false;  // already compressed
                      return r;
                    }));
}

}  // namespace devserver::resource
