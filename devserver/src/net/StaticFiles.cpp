/*
 * Scans a folder once into a map from relative name to path, and answers lookups from that map
 * alone. A name that was not indexed is simply not found, whatever it contains, and files added
 * later stay unknown. The name check used while scanning and the content type lookup are static
 * and need no index.
 */
#include "devserver/src/net/StaticFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

namespace devserver::net {

namespace {

constexpr std::size_t kMaxComponent = 128;

struct TypeByExtension {
  const char* extension;
  const char* type;
};

constexpr std::array<TypeByExtension, 12> kTypes = {{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".tif", "image/tiff"},
    {".tiff", "image/tiff"},
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".json", "application/json"},
    {".txt", "text/plain; charset=utf-8"},
    {".zip", "application/zip"},
    {".css", "text/css"},
    {".js", "application/javascript"},
}};

bool allComponentsValid(const std::filesystem::path& relative) {
  return std::all_of(relative.begin(), relative.end(),
                     [](const std::filesystem::path& p) { return StaticFiles::validComponent(p.string()); });
}

}  // namespace

// A missing folder gives an empty index. An error on one entry skips just that entry, since
// increment overwrites ec before the loop tests it; an error in the walk itself ends the scan and
// keeps what was found.
StaticFiles::StaticFiles(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_symlink(ec)) {
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;  // links could lead out of the folder
    }
    if (!it->is_regular_file(ec)) continue;
    std::filesystem::path relative = std::filesystem::relative(it->path(), dir, ec);
    if (ec || !allComponentsValid(relative)) continue;
    // The generic form uses forward slashes on every platform, so lookups do too.
    _files.emplace(relative.generic_string(), it->path());
  }
}

std::optional<std::filesystem::path> StaticFiles::find(const std::string& name) const {
  auto it = _files.find(name);
  if (it == _files.end()) return std::nullopt;
  return it->second;
}

bool StaticFiles::validComponent(const std::string& part) {
  // Dots are allowed characters, so "." and ".." need their own test; "..." passes.
  if (part.empty() || part.size() > kMaxComponent || part == "." || part == "..") return false;
  return std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
  });
}

std::string StaticFiles::contentType(const std::string& name) {
  // Only the last dot counts: "a.tar.ZIP" gives ".zip". In "v.1/readme" the extension is
  // ".1/readme", which matches nothing and gets the default type.
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    std::string ext = name.substr(dot);
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& t : kTypes) {
      if (ext == t.extension) return t.type;
    }
  }
  return "application/octet-stream";
}

}  // namespace devserver::net
