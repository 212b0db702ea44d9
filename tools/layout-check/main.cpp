// layout-check FILE...: checks layout files and prints each finding with the path of its node.
// Exit status: 0 when every file is clean, 1 when any has findings, 2 when a file cannot be read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/LayoutCheck.h"
#include "engine/layout/LayoutDocument.h"

namespace {

bool readFile(const std::string& path, std::string& text) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > engine::LayoutDocument::kMaxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: layout-check FILE...\n");
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    std::string text;
    if (!readFile(path, text)) {
      std::printf("%s: cannot be read (missing, or over 4 MiB)\n", path.c_str());
      status = 2;
      continue;
    }
    auto issues = engine::LayoutCheck::check(text, engine::BuilderRegistry::shared());
    for (const auto& issue : issues)
      std::printf("%s: %s%s%s\n", path.c_str(), issue.nodePath.empty() ? "" : issue.nodePath.c_str(),
                  issue.nodePath.empty() ? "" : ": ", issue.text.c_str());
    if (issues.empty()) std::printf("%s: ok\n", path.c_str());
    if (!issues.empty() && status == 0) status = 1;
  }
  return status;
}
