#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/tolvask/common/platform/PlatformData.h"
#include "libs/tolvask/common/platform/PlatformSdkDelegate.h"
#include "libs/tolvask/common/platform/PlatformSignedRequest.h"
#include "libs/tolvask/common/support/JSONPacket.h"
#include "libs/tolvask/common/utils/RSAUtils.h"

namespace tolvask {

class HttpRequest;
struct HttpResponse;

// The client of the platform account server: game data, accounts and orders. Each request is one envelope
// posted through the worker thread; each reply reaches the delegate on the main thread. Main thread only.
class PlatformSdk {
 public:
  // Client codes of the delegate operations.
  // No reply, an HTTP status other than 200, or a reply without the JSON object or the data it needs.
  static constexpr int kNetworkFailure = JSONPacket::kNoReplyCode;
  static constexpr const char* kNetworkFailureText = JSONPacket::kNoReplyMessage;
  static constexpr int kProtectionFailure = -2;  // a field could not be encrypted, or the secret decrypted
  static constexpr const char* kProtectionFailureText = "安全校验失败！";

  // Made on first use, with the client key pair.
  static PlatformSdk* shared();
  // Null before _init.
  static PlatformData* getData();
  static bool hasInit();
  static bool hasLogin();
  static bool userLogin(std::string account, std::string email, std::string phone, std::string password);
  static bool userRegister(std::string account, std::string email, std::string phone, std::string password);
  static bool userBind(std::string account, std::string email, std::string phone, std::string password);

  // Not owned; set back to null before it goes.
  void setDelegate(PlatformSdkDelegate* delegate) { _delegate = delegate; }
  PlatformSdkDelegate* delegate() const { return _delegate; }

  // Replaces the configuration (and with it the stored replies and the session).
  void _init(std::string channel, std::string url, int gameId, int clientId, std::string version);
  // Back to before _init: no configuration, stored replies, session or delegate.
  void reset();
  // Each returns whether a request was sent. A request whose protected field cannot be encrypted is not
  // sent; its delegate operation then reports kProtectionFailure on a later frame.
  bool _loadGameData(std::int64_t resDate);
  bool _loadGameServerList();
  bool _loadGameProductList();
  // Fetches the resource address + the resource's path; always false.
  bool _loadGameResource(const PlatClusterResource* resource);
  bool _userLogin(const std::string& account, const std::string& email, const std::string& phone,
                  const std::string& password);
  bool _userLoginByDevice(const std::string& device, const std::string& deviceId);
  bool _userLoginByChannel(const std::string& channel, const std::string& channelUid, const std::string& channelToken,
                           const std::string& channelAttach);
  bool _userRegister(const std::string& account, const std::string& email, const std::string& phone,
                     const std::string& password);
  bool _userForgetPwd(const std::string& email, const std::string& phone);
  bool _userPasswd(const std::string& oldPassword, const std::string& newPassword);
  bool _userBind(const std::string& account, const std::string& email, const std::string& phone,
                 const std::string& password);
  bool _userCreateOrder(int productId, int quantity, double price, const std::string& attach);
  bool _userPayOrder(const std::string& orderId, const std::string& orderCid, const std::string& payType,
                     const std::string& receipt, const std::string& attach);
  bool _userCancelOrder(const std::string& orderId);

  using Handler = void (PlatformSdk::*)(HttpRequest*, HttpResponse*);
  // Posts the message (owned from here on) as one envelope; the handler gets the reply on the main thread.
  void sendHttpTask(JSONObject* message, Handler handler, bool gzip);

 private:
  // The delegate operation a request ends in.
  enum class Reply {
    GameData,
    ServerList,
    ProductList,
    Login,
    Register,
    Passwd,
    ForgetPwd,
    Bind,
    CreateOrder,
    PayOrder,
    CancelOrder
  };

  PlatformSdk();
  template <class D>
  void fillSession(PlatSignedRequest<D>& message) const;
  // Sets "date" to the server time and "sign" over it and the fields text.
  template <class D>
  void signMessage(PlatSignedRequest<D>& message, const std::string& fieldsText) const;
  // Reports kProtectionFailure to the request's delegate operation on a later frame; returns false.
  bool failUnsent(JSONObject* message, Reply reply);
  void notify(Reply reply, int code, const std::string& message, const std::string& orderId = {});
  // The protected "pub_key" pieces, or an empty list when one cannot be encrypted.
  std::vector<std::string> publicKeyPieces() const;

  void onGameData(HttpRequest* request, HttpResponse* response);
  void onServerList(HttpRequest* request, HttpResponse* response);
  void onProductList(HttpRequest* request, HttpResponse* response);
  void onLogin(HttpRequest* request, HttpResponse* response);
  void onRegister(HttpRequest* request, HttpResponse* response);
  void onForgetPwd(HttpRequest* request, HttpResponse* response);
  void onPasswd(HttpRequest* request, HttpResponse* response);
  void onBind(HttpRequest* request, HttpResponse* response);
  void onCreateOrder(HttpRequest* request, HttpResponse* response);
  void onPayOrder(HttpRequest* request, HttpResponse* response);
  void onCancelOrder(HttpRequest* request, HttpResponse* response);
  template <class R>
  void onSession(HttpResponse* response, Reply reply);

  std::unique_ptr<PlatformData> _data;
  PlatformSdkDelegate* _delegate = nullptr;
  RSAKeyPtr _key;
};

}  // namespace tolvask
