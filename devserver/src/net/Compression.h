#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace devserver::net {

// zlib streams for replies and frames.
std::string gzipBytes(const std::string& data);
std::string zlibBytes(const std::string& data);  // RFC 1950
// Inflates zlib or gzip data (the header tells which); nothing when it is corrupt, truncated or would grow
// past `cap` bytes (checked as it streams, and told by `overCap`).
std::optional<std::string> inflateCapped(const std::string& data, std::size_t cap, bool* overCap = nullptr);

}  // namespace devserver::net
