#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the platform does with an address the game opens outside itself (the phone's browser). Main thread.
using OpenUrlHook = std::function<void(const std::string& url)>;

// Replaces the hook; an empty one falls back to logging the address (redacted), which the desktop prints.
void setOpenUrlHook(OpenUrlHook hook);
// True for an http or https address (scheme in any case) with a host, an optional port 1-65535 and nothing
// blank, control or backslash in it.
bool isOpenableUrl(const std::string& url);
// Hands a web address to the hook and records it; any other address is refused (logged, false).
bool openUrl(const std::string& url);
// Every address handed on, in order.
const std::vector<std::string>& openedUrls();
void forgetOpenedUrls();

}  // namespace engine
