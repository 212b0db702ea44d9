#pragma once

#include <string>

namespace tolvask {

class PlatformData;
class PlatClusterResource;

// The receiver of every platform reply, on the main thread. Code 0 is success; otherwise the server's error
// code or a client code (PlatformSdk::kNetworkFailure, kProtectionFailure) with its text.
class PlatformSdkDelegate {
 public:
  virtual void onLoadGameData(int, std::string, PlatformData*) {}
  virtual void onLoadGameServerList(int, std::string, PlatformData*) {}
  // The body of the resource transfer; the resource is a copy that lives for the call.
  virtual void onLoadGameResource(int, std::string, PlatClusterResource*, const char*, std::size_t) {}
  virtual void onLoadGameProductList(int, std::string, PlatformData*) {}
  virtual void onUserLogin(int, std::string, PlatformData*) {}
  virtual void onUserRegister(int, std::string, PlatformData*) {}
  virtual void onUserPasswd(int, std::string, PlatformData*) {}
  virtual void onUserForgetPwd(int, std::string, PlatformData*) {}
  virtual void onUserBind(int, std::string, PlatformData*) {}
  virtual void onUserCreateOrder(int, std::string, std::string) {}
  virtual void onUserPayOrder(int, std::string) {}
  virtual void onUserCancelOrder(int, std::string) {}

 protected:
  // Not deleted through this interface: whoever sets it owns it.
  ~PlatformSdkDelegate() = default;
};

}  // namespace tolvask
