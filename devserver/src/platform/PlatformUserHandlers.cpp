/*
 * Handles log-in, registration and changes to an account. Log-in and registration rebuild the
 * client's key from the request, use it to recover the password or identity, and end in
 * sessionReply, which opens a session and seals its secret. Password change and binding rely on
 * such a session: signedSession verifies the request first, and the account is then found by the
 * session's uin. Accounts and sessions live in state.accounts, and a handler changes an account
 * after its last check, so a refused request leaves it as it was.
 */
#include "devserver/src/platform/PlatformUserHandlers.h"

#include "devserver/src/platform/PlatformCodes.h"
#include "devserver/src/platform/PlatformProtection.h"

namespace devserver::platform {
namespace {

PlatformReply malformed() { return PlatformReply::error(kMalformed, "malformed request"); }
PlatformReply undecryptable() { return PlatformReply::error(kDecryptionFailed, "decryption failed"); }

// The reply of a log-in or registration: a new session, its secret sealed to the request's client key.
PlatformReply sessionReply(PlatformState& state, const PlatformAccount& account, crypto::RsaKey clientKey) {
  // The session has to be opened first, because the secret to be sealed belongs to it.
  PlatformSession& session = state.accounts.open(account, clientKey);
  std::string sealed = PlatformProtection::sealSecret(session.secret, clientKey);
  // sealSecret reports failure as empty text. Without the secret the client could not sign later
  // requests, so no success is sent.
  if (sealed.empty()) return undecryptable();
  Json::Value data(Json::objectValue);
  // The same clock that signedSession later compares the date of a signed request with.
  data["date"] = Json::Int64(state.nowMs());
  data["secret"] = sealed;
  data["uin"] = account.uin;
  data["token"] = session.token;
  data["email"] = account.email;
  data["account"] = account.account;
  data["phone"] = account.phone;
  return PlatformReply::ok(data);
}

// The three names an account can go by. After read a missing one is empty text, and empty() is
// true when none was given.
struct Identifiers {
  std::string account, email, phone;
  bool read(const Json::Value& data) {
    return PlatformInput::texts(data, {{"account", &account}, {"email", &email}, {"phone", &phone}});
  }
  bool empty() const { return account.empty() && email.empty() && phone.empty(); }
};

}  // namespace

// Two kinds of log-in share this handler. A password or any identifier selects the account path; a
// request with neither is taken as a device or channel log-in. Both end in sessionReply.
PlatformReply PlatformUserHandlers::login(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  if (!state.checkGame(call.data, &error)) return error;
  Identifiers ids;
  // attach is not used further; reading it makes a value of the wrong type a malformed request.
  std::string device, channel, channelUid, attach;
  if (!ids.read(call.data) ||
      !PlatformInput::texts(
          call.data,
          {{"device", &device}, {"channel", &channel}, {"channel_uid", &channelUid}, {"channel_attach", &attach}}))
    return malformed();
  // Needed before anything else is recovered: the password, device_id and channel_token are all
  // made with the client's private key.
  std::optional<crypto::RsaKey> clientKey = PlatformProtection::clientKey(call.data["pub_key"], state.key);
  if (!clientKey) return undecryptable();
  // An identifier without a password also enters here and ends in the decryption error, so it does
  // not turn into a device log-in.
  if (!call.data["password"].isNull() || !ids.empty()) {
    std::optional<std::string> password = PlatformProtection::recoverFromClient(call.data["password"], *clientKey);
    if (!password) return undecryptable();
    // find is skipped when no identifier was given. A miss is no failure yet, as the e-mail text
    // gets a second lookup below.
    PlatformAccount* account = ids.empty() ? nullptr : state.accounts.find(ids.account, ids.email, ids.phone);
    // An account from before e-mails were kept answers to its login name typed as the address.
    if (!account) account = state.accounts.findUnbound(ids.email);
    // An unknown account and a wrong password give the same reply.
    if (!account || !state.accounts.checkPassword(*account, *password))
      return PlatformReply::error(kBadCredentials, "wrong account or password");
    return sessionReply(state, *account, *clientKey);
  }
  // A device or channel identity stands for its own account, made on first use.
  const char* protectedKey = !call.data["device_id"].isNull() ? "device_id" : "channel_token";
  // device_id wins when both members are present. With neither, the null channel_token cannot be
  // recovered and the request ends in the decryption error.
  std::optional<std::string> secret = PlatformProtection::recoverFromClient(call.data[protectedKey], *clientKey);
  if (!secret) return undecryptable();
  // The prefix keeps the two kinds apart: device "d1" with the recovered text "abc" gives
  // "device:d1:abc", channel "c" with uid "42" gives "channel:c:42". The channel token must be
  // recoverable but is not part of the identity, so a new token still leads to the same account.
  std::string identity = protectedKey == std::string("device_id") ? "device:" + device + ":" + *secret
                                                                  : "channel:" + channel + ":" + channelUid;
  return sessionReply(state, state.accounts.forIdentity(identity), *clientKey);
}

// The order decides which error is reported: game, member types, client key, password, then the
// values, then names already in use.
PlatformReply PlatformUserHandlers::registration(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  if (!state.checkGame(call.data, &error)) return error;
  Identifiers ids;
  if (!ids.read(call.data)) return malformed();
  std::optional<crypto::RsaKey> clientKey = PlatformProtection::clientKey(call.data["pub_key"], state.key);
  if (!clientKey) return undecryptable();
  std::optional<std::string> password = PlatformProtection::recoverFromClient(call.data["password"], *clientKey);
  if (!password) return undecryptable();
  // One identifier is enough, so an account name or phone can stand alone; the e-mail's shape is
  // tested just when one is given. The length rule applies to the recovered password, not to its
  // encrypted form.
  if (ids.empty() || (!ids.email.empty() && !PlatformInput::isEmail(ids.email)) ||
      !PlatformInput::isPassword(*password))
    return PlatformReply::error(kInvalidInput, "invalid e-mail or password");
  // A single clash refuses the request, for example a new account name with a phone that is in
  // use. It has to come before create.
  if (state.accounts.taken(ids.account) || state.accounts.taken(ids.email) || state.accounts.taken(ids.phone))
    return PlatformReply::error(kAccountExists, "account exists");
  PlatformAccount& account = state.accounts.create(ids.account, ids.email, ids.phone, *password);
  return sessionReply(state, account, *clientKey);
}

// Sends nothing itself: the counter goes up by one per request, also when both e-mail and phone
// are given. The game id is not looked at.
PlatformReply PlatformUserHandlers::forgetPassword(PlatformState& state, const PlatformCall& call) {
  std::string email, phone;
  if (!PlatformInput::texts(call.data, {{"email", &email}, {"phone", &phone}})) return malformed();
  // The same answer whether or not an account exists, so nobody can probe for accounts.
  if (!email.empty() || !phone.empty()) ++state.mailsSent;
  return PlatformReply::ok();
}

PlatformReply PlatformUserHandlers::changePassword(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  const PlatformSession* session = state.signedSession(call, &error);
  if (!session) return error;
  if (!state.checkGame(call.data, &error)) return error;
  // Both passwords are encrypted to the server key, so state.key opens them and no client key is
  // needed, unlike at log-in.
  std::optional<std::string> oldPassword = PlatformProtection::decryptForServer(call.data["old_pwd"], state.key);
  std::optional<std::string> newPassword = PlatformProtection::decryptForServer(call.data["new_pwd"], state.key);
  if (!oldPassword || !newPassword) return undecryptable();
  // The uin comes from the verified session, which ties the change to the account that is logged
  // in.
  PlatformAccount* account = state.accounts.byUin(session->uin);
  // A valid session is not enough; the old password has to match as well.
  if (!account || !state.accounts.checkPassword(*account, *oldPassword))
    return PlatformReply::error(kBadCredentials, "wrong password");
  // Tested after the old password, so a wrong old password together with a three-letter new one is
  // reported as wrong credentials.
  if (!PlatformInput::isPassword(*newPassword)) return PlatformReply::error(kInvalidInput, "invalid password");
  state.accounts.setPassword(*account, *newPassword);
  return PlatformReply::ok();
}

// Gives the account of the session a new set of names and a new password. The value rules are
// those of registration, but the password is encrypted to the server key.
PlatformReply PlatformUserHandlers::bind(PlatformState& state, const PlatformCall& call) {
  PlatformReply error;
  const PlatformSession* session = state.signedSession(call, &error);
  if (!session) return error;
  if (!state.checkGame(call.data, &error)) return error;
  Identifiers ids;
  if (!ids.read(call.data)) return malformed();
  std::optional<std::string> password = PlatformProtection::decryptForServer(call.data["password"], state.key);
  if (!password) return undecryptable();
  if (ids.empty() || (!ids.email.empty() && !PlatformInput::isEmail(ids.email)) ||
      !PlatformInput::isPassword(*password))
    return PlatformReply::error(kInvalidInput, "invalid e-mail or password");
  PlatformAccount* account = state.accounts.byUin(session->uin);
  // A session whose account cannot be found is answered like a missing session.
  if (!account) return PlatformReply::error(kNoSession, "not logged in");
  // The account's own uin goes along here, unlike in registration, where there is no account yet.
  if (state.accounts.taken(ids.account, account->uin) || state.accounts.taken(ids.email, account->uin) ||
      state.accounts.taken(ids.phone, account->uin))
    return PlatformReply::error(kAccountExists, "account exists");
  // All three are assigned, so an identifier left out of the request becomes empty: binding just
  // an e-mail clears the account name and phone.
  account->account = ids.account;
  account->email = ids.email;
  account->phone = ids.phone;
  state.accounts.setPassword(*account, *password);
  return PlatformReply::ok();
}

}  // namespace devserver::platform
