// The platform server's answer to the zone login: whose platform session a uin and token are.
#include "devserver/PlatformServer.h"
#include "devserver/src/platform/PlatformService.h"

namespace devserver {

std::optional<std::string> PlatformServer::sessionEmail(const std::string& uin, const std::string& token) const {
  return _service->withState([&](platform::PlatformState& s) -> std::optional<std::string> {
    if (!s.accounts.session(uin, token)) return std::nullopt;
    const platform::PlatformAccount* account = s.accounts.byUin(uin);
    return account ? account->email : std::string();
  });
}

}  // namespace devserver
