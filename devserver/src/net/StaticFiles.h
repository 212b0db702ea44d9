#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace devserver::net {

// An index of the regular files under a folder, built once: requests look names up here and are never joined
// into paths. Every name component matches [A-Za-z0-9_.-]{1,128} and is not "." or ".."; other files are left out.
class StaticFiles {
 public:
  explicit StaticFiles(const std::filesystem::path& dir);

  // The file for a relative name ("a.png", "cluster_1/x.json").
  std::optional<std::filesystem::path> find(const std::string& name) const;
  std::size_t size() const { return _files.size(); }

  static bool validComponent(const std::string& part);
  static std::string contentType(const std::string& name);

 private:
  std::map<std::string, std::filesystem::path> _files;
};

}  // namespace devserver::net
