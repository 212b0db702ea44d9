#pragma once

#include <string>

// Texts from replies and tables that become texture file names: only plain names (letters, digits, '_', '-'
// and dots, no ".." and no folder part) are used, so a name can never reach outside the asset folders.
namespace asset_names {

bool isPlain(const std::string& name);
// prefix + name + suffix when name is plain; otherwise "" (a missing asset), logged with the context.
std::string fileName(const std::string& prefix, const std::string& name, const std::string& suffix,
                     const char* context);

}  // namespace asset_names
