/*
 * Runs the client's conversation with the platform: it builds requests, posts them as HTTP tasks,
 * stores what the replies bring and tells the delegate. A request method checks its preconditions,
 * fills a message and gives it to sendHttpTask with a handler, which later updates PlatformData
 * and ends in notify. Order matters: _init comes first, the server list needs game data, and the
 * signed requests need a session. The key pair made at construction serves the log-in requests and
 * the decryption of the session secret, so both must use the same instance.
 */
#include "libs/tolvask/common/platform/PlatformSdk.h"

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "libs/tolvask/common/platform/PlatformOrderMessages.h"
#include "libs/tolvask/common/platform/PlatformSignature.h"
#include "libs/tolvask/common/platform/PlatformUserMessages.h"
#include "libs/tolvask/common/support/HttpTask.h"
#include "libs/tolvask/common/support/TaskThread.h"
#include "libs/tolvask/common/utils/PacketSecurity.h"

namespace tolvask {
namespace {

const char kTag[] = "platform";
// The client key's public body goes out in pieces that one RSA block each can hold.
const std::size_t kPublicKeyPiece = 117;

// The reply as the handlers read it. A failed transfer, an HTTP status other than 200 and a body that is
// not a JSON object are no reply at all.
std::unique_ptr<JSONPacket> readReply(const HttpResponse* response) {
  // A null response and a failed one both become an empty text, so the handlers need no check of
  // their own.
  auto packet = std::make_unique<JSONPacket>(response && response->succeeded ? response->body : std::string());
  // Starting again from an empty text gives a body that is no object the same result as a failed
  // transfer.
  if (!packet->wasObject()) packet = std::make_unique<JSONPacket>(std::string());
  return packet;
}

// Used for log lines; it has a text for a packet without payload too.
std::string typeOf(const JSONPacket& packet) { return packet.data() ? packet.data()->GetTypeName() : "no data"; }

// Hands the payload over when it is of the class the request expects.
template <class R>
std::unique_ptr<R> takeReply(JSONPacket& packet) {
  // The class is tested before the release, so a payload of another class stays in the packet and
  // typeOf can still name it. A missing payload fails the same test.
  if (!dynamic_cast<R*>(packet.data())) return nullptr;
  return std::unique_ptr<R>(static_cast<R*>(packet.releaseData()));
}

// An empty text leaves the member untouched rather than storing an empty string in it.
void setIfNotEmpty(Json::Value& member, const std::string& text) {
  if (!text.empty()) member = text;
}

}  // namespace

// A failed key generation is logged and the object still comes into being; requests that need no
// client key can go on.
PlatformSdk::PlatformSdk() : _key(RSAUtils::generateKey()) {
  if (!_key) engine::Log::write(engine::LogLevel::Error, kTag, "the client key pair could not be generated");
}

// The one instance is made on first use and is static, which lets the completions capture this
// without owning it.
PlatformSdk* PlatformSdk::shared() {
  static PlatformSdk instance;
  return &instance;
}

PlatformData* PlatformSdk::getData() { return shared()->_data.get(); }

bool PlatformSdk::hasInit() { return getData() != nullptr; }

// hasInit is tested first because getData is null before _init.
bool PlatformSdk::hasLogin() { return hasInit() && getData()->loggedIn; }

// True means that the request was queued, not that the user is logged in; the outcome arrives at
// the delegate's onUserLogin.
bool PlatformSdk::userLogin(std::string account, std::string email, std::string phone, std::string password) {
  return shared()->_userLogin(account, email, phone, password);
}

bool PlatformSdk::userRegister(std::string account, std::string email, std::string phone, std::string password) {
  return shared()->_userRegister(account, email, phone, password);
}

bool PlatformSdk::userBind(std::string account, std::string email, std::string phone, std::string password) {
  return shared()->_userBind(account, email, phone, password);
}

// Replaces the whole data object, so an earlier session, game data and lists are gone and hasLogin
// is false again.
void PlatformSdk::_init(std::string channel, std::string url, int gameId, int clientId, std::string version) {
  _data = std::make_unique<PlatformData>(std::move(channel), std::move(url), gameId, clientId, std::move(version));
}

// Transfers already under way still reach their handlers, which is why these test _data before
// storing and notify tests the delegate. The key pair is kept.
void PlatformSdk::reset() {
  _data.reset();
  _delegate = nullptr;
}

// Needs only _init. The cluster id in its reply is what _loadGameServerList waits for.
bool PlatformSdk::_loadGameData(std::int64_t resDate) {
  if (!_data) return false;
  auto* message = new CSQ_PlatGameData();
  message->f_game_id = _data->gameId;
  message->f_client_id = _data->clientId;
  message->f_version = _data->version;
  message->f_res_date = Json::Int64(resDate);
  sendHttpTask(message, &PlatformSdk::onGameData, true);
  return true;
}

bool PlatformSdk::_loadGameServerList() {
  if (!_data || !_data->gameData) return false;
  // A cluster id of 0 counts as none, and nothing is sent or reported to the delegate in that
  // case.
  int clusterId = JSONObject::readInt(_data->gameData->f_cluster_id);
  if (clusterId == 0) return false;
  auto* message = new CSQ_PlatGameServer();
  message->f_game_id = _data->gameId;
  message->f_cluster_id = clusterId;
  // The list can be loaded before the log-in; with a session the request also says who is asking.
  if (_data->loggedIn) {
    message->f_uin = _data->uin;
    message->f_token = _data->token;
  }
  sendHttpTask(message, &PlatformSdk::onServerList, true);
  return true;
}

bool PlatformSdk::_loadGameProductList() {
  if (!_data) return false;
  auto* message = new CSQ_PlatGameProduct();
  message->f_game_id = _data->gameId;
  // Without game data the products are asked for with cluster 0, where the server list request
  // would refuse.
  message->f_cluster_id = _data->gameData ? JSONObject::readInt(_data->gameData->f_cluster_id) : 0;
  sendHttpTask(message, &PlatformSdk::onProductList, true);
  return true;
}

// Fetches one resource by GET and hands its bytes to the delegate; it bypasses sendHttpTask
// because neither request nor answer is a JSON packet.
bool PlatformSdk::_loadGameResource(const PlatClusterResource* resource) {
  if (!_data || !_data->gameData || !resource) return false;
  std::string base = JSONObject::readString(_data->gameData->f_res_url);
  if (base.empty()) return false;
  auto* request = new HttpRequest();
  request->setMethod(HttpRequest::Get);
  // A plain join: base "pack/" and path "ui.zip" give "pack/ui.zip".
  request->setAddress(base + JSONObject::readString(resource->f_path));
  // A copy: the stored game data, and the resource in it, may be replaced before the transfer ends.
  std::shared_ptr<PlatClusterResource> copy(PlatClusterResource::parseJson(resource->toJson()));
  request->setMainCompletion([this, copy](HttpRequest*, HttpResponse* response) {
    // Success gives 0 and a status of 404 gives 404. A failure with no status, or with status 200,
    // gives -1, so that it can't pass for a success.
    bool ok = response && response->succeeded;
    // A transfer that never got a status is a failure too, not code 0.
    int code = ok ? 0 : (response && response->status > 0 && response->status != 200 ? response->status : -1);
    std::string text = response ? response->errorText : std::string();
    // The delegate is looked up when the transfer ends, so one removed meanwhile is not called.
    // The record and the bytes are lent for the call: copy and response own them.
    if (_delegate)
      _delegate->onLoadGameResource(code, text, copy.get(), response ? response->body.data() : nullptr,
                                    response ? response->body.size() : 0);
  });
  TaskThread::share()->queue()->addTask(HttpTask::create(request));
  return false;
}

// Cuts the encoded public key into pieces and encrypts each by itself. A body of 216 characters
// gives pieces of 117 and 99. The order of the pieces is the order of the text.
std::vector<std::string> PlatformSdk::publicKeyPieces() const {
  std::string body = RSAUtils::base64EncodePublicKey(_key.get());
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < body.size(); at += kPublicKeyPiece) {
    std::string piece = PacketSecurity::base64Encrypt(body.substr(at, kPublicKeyPiece));
    // One failed piece empties the whole result, since a key with a gap is of no use; callers test
    // only for an empty list.
    if (piece.empty()) return {};
    pieces.push_back(piece);
  }
  return pieces;
}

// Sends the public key together with a password encrypted under the private one, so the receiver
// has what it needs to read it. The reply's secret is later decrypted with the same private key.
bool PlatformSdk::_userLogin(const std::string& account, const std::string& email, const std::string& phone,
                             const std::string& password) {
  if (!_data) return false;
  auto* message = new CSQ_PlatUserLogin();
  message->f_pub_key = publicKeyPieces();
  message->set_f_game_id(_data->gameId);
  setIfNotEmpty(message->f_account, account);
  setIfNotEmpty(message->f_email, email);
  setIfNotEmpty(message->f_phone, phone);
  message->f_password = RSAUtils::base64EncryptUsePrivateKey(password, _key.get());
  // False has two meanings here: before _init the delegate hears nothing, but after a failed
  // encryption failUnsent still reports to it.
  if (message->f_pub_key.empty() || message->f_password.asString().empty()) return failUnsent(message, Reply::Login);
  sendHttpTask(message, &PlatformSdk::onLogin, false);
  return true;
}

// The same road as the password log-in with the device id as the protected value; the device text
// travels as it is and may be left out.
bool PlatformSdk::_userLoginByDevice(const std::string& device, const std::string& deviceId) {
  if (!_data) return false;
  auto* message = new CSQ_PlatUserLogin();
  message->f_pub_key = publicKeyPieces();
  message->set_f_game_id(_data->gameId);
  setIfNotEmpty(message->f_device, device);
  message->f_device_id = RSAUtils::base64EncryptUsePrivateKey(deviceId, _key.get());
  if (message->f_pub_key.empty() || message->f_device_id.asString().empty()) return failUnsent(message, Reply::Login);
  sendHttpTask(message, &PlatformSdk::onLogin, false);
  return true;
}

// Only the channel token is encrypted; the uid and the attachment are sent as given, when not
// empty.
bool PlatformSdk::_userLoginByChannel(const std::string& channel, const std::string& channelUid,
                                      const std::string& channelToken, const std::string& channelAttach) {
  if (!_data) return false;
  auto* message = new CSQ_PlatUserLogin();
  message->f_pub_key = publicKeyPieces();
  message->set_f_game_id(_data->gameId);
  setIfNotEmpty(message->f_channel, channel);
  setIfNotEmpty(message->f_channel_uid, channelUid);
  message->f_channel_token = RSAUtils::base64EncryptUsePrivateKey(channelToken, _key.get());
  setIfNotEmpty(message->f_channel_attach, channelAttach);
  // The protected value is checked after encryption, so this catches an encryption that returned
  // nothing.
  if (message->f_pub_key.empty() || message->f_channel_token.asString().empty())
    return failUnsent(message, Reply::Login);
  sendHttpTask(message, &PlatformSdk::onLogin, false);
  return true;
}

// Ends in onSession like a log-in, so a successful registration also opens the session.
bool PlatformSdk::_userRegister(const std::string& account, const std::string& email, const std::string& phone,
                                const std::string& password) {
  if (!_data) return false;
  auto* message = new CSQ_PlatUserRegister();
  message->f_pub_key = publicKeyPieces();
  message->f_game_id = _data->gameId;
  setIfNotEmpty(message->f_account, account);
  setIfNotEmpty(message->f_email, email);
  setIfNotEmpty(message->f_phone, phone);
  message->f_password = RSAUtils::base64EncryptUsePrivateKey(password, _key.get());
  if (message->f_pub_key.empty() || message->f_password.asString().empty()) return failUnsent(message, Reply::Register);
  sendHttpTask(message, &PlatformSdk::onRegister, false);
  return true;
}

// Works without a session and has no protected field, so after the _data test it is always queued.
bool PlatformSdk::_userForgetPwd(const std::string& email, const std::string& phone) {
  if (!_data) return false;
  auto* message = new CSQ_PlatUserForgetPwd();
  setIfNotEmpty(message->f_email, email);
  setIfNotEmpty(message->f_phone, phone);
  sendHttpTask(message, &PlatformSdk::onForgetPwd, false);
  return true;
}

template <class D>
void PlatformSdk::fillSession(PlatSignedRequest<D>& message) const {
  // Reads _data without a test: callers have passed hasLogin before they come here.
  message.f_game_id = _data->gameId;
  message.f_uin = _data->uin;
  message.f_token = _data->token;
}

template <class D>
void PlatformSdk::signMessage(PlatSignedRequest<D>& message, const std::string& fieldsText) const {
  // One reading of the server clock serves both the date field and the signature; two readings
  // could differ and the signature would not fit the date sent. Call this last, since a field
  // changed afterwards would no longer match the signed text.
  std::int64_t now = _data->getDate();
  message.f_date = Json::Int64(now);
  message.f_sign = PlatformSignature::sign(_data->secret, now, fieldsText);
}

bool PlatformSdk::_userPasswd(const std::string& oldPassword, const std::string& newPassword) {
  if (!hasLogin()) return false;
  auto* m = new CSQ_PlatUserPasswd();
  fillSession(*m);
  // Both passwords go through PacketSecurity, not through the client key pair that the log-in
  // uses.
  m->f_old_pwd = PacketSecurity::base64Encrypt(oldPassword);
  m->f_new_pwd = PacketSecurity::base64Encrypt(newPassword);
  if (m->f_old_pwd.asString().empty() || m->f_new_pwd.asString().empty()) return failUnsent(m, Reply::Passwd);
  // The signed text is made from the encrypted passwords, the same values that are sent. Arguments
  // are evaluated before the call, so the date is not yet set when the text is built; it enters
  // through signMessage.
  signMessage(*m, PlatformSignature::fieldsText({&m->f_game_id, &m->f_uin, &m->f_token, &m->f_old_pwd, &m->f_new_pwd}));
  sendHttpTask(m, &PlatformSdk::onPasswd, false);
  return true;
}

// Attaches identifiers to the user of the open session. onBind reads them back from the request
// body, so nothing is stored until the platform accepts.
bool PlatformSdk::_userBind(const std::string& account, const std::string& email, const std::string& phone,
                            const std::string& password) {
  if (!hasLogin()) return false;
  auto* m = new CSQ_PlatUserBind();
  fillSession(*m);
  setIfNotEmpty(m->f_account, account);
  setIfNotEmpty(m->f_email, email);
  setIfNotEmpty(m->f_phone, phone);
  m->f_password = PacketSecurity::base64Encrypt(password);
  if (m->f_password.asString().empty()) return failUnsent(m, Reply::Bind);
  // Identifiers that were left unset are still named in the list, which keeps each field at its
  // place.
  signMessage(*m, PlatformSignature::fieldsText({&m->f_game_id, &m->f_uin, &m->f_token, &m->f_account, &m->f_email,
                                                 &m->f_phone, &m->f_password}));
  sendHttpTask(m, &PlatformSdk::onBind, false);
  return true;
}

bool PlatformSdk::_userCreateOrder(int productId, int quantity, double price, const std::string& attach) {
  if (!hasLogin()) return false;
  // The order needs a server to go to. Without a stored list, or with an empty one, the method
  // returns false and the delegate is not called.
  const PlatClusterServer* server = _data->getSelectedServer();
  if (!server) return false;
  auto* m = new CSQ_PlatOrderCreate();
  fillSession(*m);
  m->f_cluster_id = _data->gameData ? JSONObject::readInt(_data->gameData->f_cluster_id) : 0;
  m->f_server_id = JSONObject::readInt(server->f_server_id);
  m->f_channel = _data->channel;
  m->f_product_id = productId;
  m->f_quantity = quantity;
  m->f_price = price;
  setIfNotEmpty(m->f_attach, attach);
  // This list starts with uin and token and puts the game id third, unlike the other signed
  // requests, so it can't be taken over from them.
  signMessage(
      *m, PlatformSignature::fieldsText({&m->f_uin, &m->f_token, &m->f_game_id, &m->f_cluster_id, &m->f_server_id,
                                         &m->f_channel, &m->f_product_id, &m->f_quantity, &m->f_price, &m->f_attach}));
  sendHttpTask(m, &PlatformSdk::onCreateOrder, false);
  return true;
}

// The order id and pay type are always set, even when empty; the order cid, receipt and attachment
// are set only when they have text.
bool PlatformSdk::_userPayOrder(const std::string& orderId, const std::string& orderCid, const std::string& payType,
                                const std::string& receipt, const std::string& attach) {
  if (!hasLogin()) return false;
  auto* m = new CSQ_PlatOrderPay();
  fillSession(*m);
  m->f_order_id = orderId;
  setIfNotEmpty(m->f_order_cid, orderCid);
  m->f_pay_type = payType;
  if (!receipt.empty()) m->set_f_receipt(receipt);
  setIfNotEmpty(m->f_attach, attach);
  signMessage(*m, PlatformSignature::fieldsText({&m->f_game_id, &m->f_uin, &m->f_token, &m->f_order_id, &m->f_order_cid,
                                                 &m->f_pay_type, &m->f_receipt, &m->f_attach}));
  sendHttpTask(m, &PlatformSdk::onPayOrder, false);
  return true;
}

// Needs only the session and the order id, and it is signed like the other order requests.
bool PlatformSdk::_userCancelOrder(const std::string& orderId) {
  if (!hasLogin()) return false;
  auto* m = new CSQ_PlatOrderCancel();
  fillSession(*m);
  m->f_order_id = orderId;
  signMessage(*m, PlatformSignature::fieldsText({&m->f_game_id, &m->f_uin, &m->f_token, &m->f_order_id}));
  sendHttpTask(m, &PlatformSdk::onCancelOrder, false);
  return true;
}

// The common way out for JSON requests. The message is wrapped in a packet and turned into text
// here, so later changes to _data do not alter what is sent. The gzip flag adds a header that
// allows a compressed answer; the game data and list requests set it.
void PlatformSdk::sendHttpTask(JSONObject* message, Handler handler, bool gzip) {
  JSONPacket packet(message);
  auto* request = new HttpRequest();
  request->setMethod(HttpRequest::Post);
  request->setAddress(_data ? _data->url : std::string());
  request->setBody(packet.toString());
  if (gzip) request->addHeader("Accept-Encoding: gzip");
  // The handler is a member function pointer, so each request brings its own continuation and this
  // method needs no switch over message types.
  request->setMainCompletion(
      [this, handler](HttpRequest* r, HttpResponse* response) { (this->*handler)(r, response); });
  TaskThread::share()->queue()->addTask(HttpTask::create(request));
}

// Ends a request that never reached sendHttpTask, so the message has to be deleted here; the
// unique_ptr does that on return.
bool PlatformSdk::failUnsent(JSONObject* message, Reply reply) {
  std::unique_ptr<JSONObject> unsent(message);
  engine::Log::logf(engine::LogLevel::Warn, kTag, "%s not sent: a protected field could not be encrypted",
                    unsent->GetTypeName().c_str());
  // Posted rather than called directly: the delegate hears of the failure from the main queue, as
  // a separate step, and not from inside the request method.
  engine::MainQueue::post([this, reply] { notify(reply, kProtectionFailure, kProtectionFailureText); });
  return false;
}

// The single exit to the delegate. A failure is logged even when no delegate is set, and the order
// id matters to CreateOrder alone.
void PlatformSdk::notify(Reply reply, int code, const std::string& message, const std::string& orderId) {
  if (code != 0) engine::Log::logf(engine::LogLevel::Warn, kTag, "platform reply failed: code %d", code);
  if (!_delegate) return;
  PlatformData* data = _data.get();
  switch (reply) {
    case Reply::GameData:
      return _delegate->onLoadGameData(code, message, data);
    case Reply::ServerList:
      return _delegate->onLoadGameServerList(code, message, data);
    case Reply::ProductList:
      return _delegate->onLoadGameProductList(code, message, data);
    case Reply::Login:
      return _delegate->onUserLogin(code, message, data);
    case Reply::Register:
      return _delegate->onUserRegister(code, message, data);
    case Reply::Passwd:
      return _delegate->onUserPasswd(code, message, data);
    case Reply::ForgetPwd:
      return _delegate->onUserForgetPwd(code, message, data);
    case Reply::Bind:
      return _delegate->onUserBind(code, message, data);
    case Reply::CreateOrder:
      return _delegate->onUserCreateOrder(code, message, orderId);
    case Reply::PayOrder:
      return _delegate->onUserPayOrder(code, message);
    case Reply::CancelOrder:
      return _delegate->onUserCancelOrder(code, message);
  }
}

void PlatformSdk::onGameData(HttpRequest*, HttpResponse* response) {
  // The packet has to outlive takeReply, since a payload that does not fit stays in it and is
  // named in the log.
  auto packet = readReply(response);
  int code = packet->code();
  std::string message = packet->message();
  if (code == 0) {
    // Game data is what the login road goes on with: a success without it is no success.
    auto reply = takeReply<CSA_PlatGameData>(*packet);
    // Game data replaces the old only on success; after a failure the earlier data stays in use. A
    // reply that comes after reset is dropped without becoming an error.
    if (reply && _data) {
      _data->gameData = std::move(reply);
    } else if (!reply) {
      engine::Log::logf(engine::LogLevel::Warn, kTag, "game data reply without game data (%s)",
                        typeOf(*packet).c_str());
      // For example, code 0 with no payload reaches the delegate as kNetworkFailure, so it never
      // sees a success without game data.
      code = kNetworkFailure;
      message = kNetworkFailureText;
    }
  }
  notify(Reply::GameData, code, message);
}

void PlatformSdk::onServerList(HttpRequest*, HttpResponse* response) {
  auto packet = readReply(response);
  // A code other than 0 keeps the earlier list. With code 0 and a payload of another class no list
  // is stored, and getSelectedServer then returns null.
  if (packet->code() == 0 && _data) _data->serverList = takeReply<CSA_PlatGameServer>(*packet);
  notify(Reply::ServerList, packet->code(), packet->message());
}

void PlatformSdk::onProductList(HttpRequest*, HttpResponse* response) {
  auto packet = readReply(response);
  // Follows the same rule as the server list: the stored products change only when the code is 0.
  if (packet->code() == 0 && _data) _data->productList = takeReply<CSA_PlatGameProduct>(*packet);
  notify(Reply::ProductList, packet->code(), packet->message());
}

template <class R>
void PlatformSdk::onSession(HttpResponse* response, Reply reply) {
  // Shared by log-in and registration, whose replies carry the same session members. The session
  // opens only after three tests: code 0, a payload of class R and a secret that decrypts.
  auto packet = readReply(response);
  int code = packet->code();
  std::string message = packet->message();
  // With a failure code the payload is not even taken, and the platform's own code and message go
  // on to the delegate.
  std::unique_ptr<R> session = code == 0 ? takeReply<R>(*packet) : nullptr;
  if (code == 0 && !session) {
    engine::Log::logf(engine::LogLevel::Warn, kTag, "session reply without a session (%s)", typeOf(*packet).c_str());
    code = kNetworkFailure;
    message = kNetworkFailureText;
  } else if (session) {
    // Undone with the private half of the key pair whose public half went out in the request; a
    // new pair in between would make the secret unreadable.
    std::string secret = RSAUtils::base64DecryptUsePrivateKey(JSONObject::readString(session->f_secret), _key.get());
    // Each signed request needs the secret, so no session is opened without it and data of an
    // earlier session stays as it was.
    if (secret.empty()) {
      engine::Log::write(engine::LogLevel::Warn, kTag, "the session secret could not be decrypted");
      code = kProtectionFailure;
      message = kProtectionFailureText;
    } else if (_data) {
      // The date of the reply becomes serverDate, from which later signatures take their time.
      _data->login(JSONObject::readInt64(session->f_date), secret, JSONObject::readString(session->f_uin),
                   JSONObject::readString(session->f_token), JSONObject::readString(session->f_account),
                   JSONObject::readString(session->f_email), JSONObject::readString(session->f_phone));
    }
  }
  notify(reply, code, message);
}

void PlatformSdk::onLogin(HttpRequest*, HttpResponse* response) {
  onSession<CSA_PlatUserLogin>(response, Reply::Login);
}

void PlatformSdk::onRegister(HttpRequest*, HttpResponse* response) {
  onSession<CSA_PlatUserRegister>(response, Reply::Register);
}

// Only the outcome is passed on; nothing in PlatformData changes.
void PlatformSdk::onForgetPwd(HttpRequest*, HttpResponse* response) {
  auto packet = readReply(response);
  notify(Reply::ForgetPwd, packet->code(), packet->message());
}

// The stored uin, token and secret stay as they are after a changed password.
void PlatformSdk::onPasswd(HttpRequest*, HttpResponse* response) {
  auto packet = readReply(response);
  notify(Reply::Passwd, packet->code(), packet->message());
}

// Uses the request as well as the response, because the new identifiers are read from what was
// sent.
void PlatformSdk::onBind(HttpRequest* request, HttpResponse* response) {
  auto packet = readReply(response);
  if (packet->code() == 0 && _data) {
    // The identifiers as the bind request sent them: its body parsed again.
    Json::Value root;
    // The message itself sits under "data" in the body. If the body can't be parsed, sent stays
    // null and all three stored identifiers become empty.
    std::unique_ptr<CSQ_PlatUserBind> sent;
    if (request && JSONObject::parseObject(request->body(), &root))
      sent.reset(CSQ_PlatUserBind::parseJson(root["data"]));
    _data->account = sent ? JSONObject::readString(sent->f_account) : std::string();
    _data->email = sent ? JSONObject::readString(sent->f_email) : std::string();
    _data->phone = sent ? JSONObject::readString(sent->f_phone) : std::string();
  }
  notify(Reply::Bind, packet->code(), packet->message());
}

void PlatformSdk::onCreateOrder(HttpRequest*, HttpResponse* response) {
  auto packet = readReply(response);
  // The payload is taken whatever the code is, so the delegate judges success by the code; the
  // order id is empty when the reply brought none.
  auto order = takeReply<CSA_PlatOrderCreate>(*packet);
  notify(Reply::CreateOrder, packet->code(), packet->message(),
         order ? JSONObject::readString(order->f_order_id) : std::string());
}

// The reply class has no fields, so the code and message are all there is to hand over.
void PlatformSdk::onPayOrder(HttpRequest*, HttpResponse* response) {
  auto packet = readReply(response);
  notify(Reply::PayOrder, packet->code(), packet->message());
}

// As with a payment, no order is kept in PlatformData, so there is nothing to remove there after a
// cancellation.
void PlatformSdk::onCancelOrder(HttpRequest*, HttpResponse* response) {
  auto packet = readReply(response);
  notify(Reply::CancelOrder, packet->code(), packet->message());
}

}  // namespace tolvask
