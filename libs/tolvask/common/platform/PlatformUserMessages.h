/*
 * Defines the account messages exchanged with the platform server, CSQ_ classes for requests and
 * CSA_ classes for replies. Each message class passes itself to its base template, which is
 * JSONMessage, PlatSignedRequest or PlatSessionReply, and requests list their members in a
 * fields() table. A log-in or registration reply opens the session whose uin and token the signed
 * requests, password change and binding, then carry. pub_key stands outside the tables, so the two
 * requests that have it override encode and decode.
 */
#pragma once

#include <string>
#include <vector>

#include "libs/tolvask/common/platform/PlatformSignedRequest.h"

namespace tolvask {

// The session a log-in or registration opens; "secret" is encrypted to the client's key. The replies of
// both requests share these members.
template <class D>
class PlatSessionReply : public JSONMessage<D> {
 public:
  using Field = typename JSONMessage<D>::Field;
  // Each D gets its own static table. The rows name members declared further down, which works
  // because a member function body sees the whole class.
  static const std::vector<Field>& fields() {
    static const std::vector<Field> kFields = {
        TOLVASK_JSON_KEY(PlatSessionReply, date),  TOLVASK_JSON_KEY(PlatSessionReply, secret),
        TOLVASK_JSON_KEY(PlatSessionReply, uin),   TOLVASK_JSON_KEY(PlatSessionReply, token),
        TOLVASK_JSON_KEY(PlatSessionReply, email), TOLVASK_JSON_KEY(PlatSessionReply, account),
        TOLVASK_JSON_KEY(PlatSessionReply, phone)};
    return kFields;
  }
  TOLVASK_JSON_FIELD(date)
  TOLVASK_JSON_FIELD(secret)
  TOLVASK_JSON_FIELD(uin)
  TOLVASK_JSON_FIELD(token)
  TOLVASK_JSON_FIELD(email)
  TOLVASK_JSON_FIELD(account)
  TOLVASK_JSON_FIELD(phone)
};

// Registration of a new account; "pub_key" carries the client's public key in encrypted pieces.
class CSQ_PlatUserRegister : public JSONMessage<CSQ_PlatUserRegister> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatUserRegister";
  static const std::vector<Field>& fields();
  void decode(const Json::Value& value) override;
  void encode(Json::Value& value) const override;
  // An empty list is what publicKeyPieces in PlatformSdk returns when a piece cannot be encrypted,
  // so it stands for a failure there and not for a short key.
  std::vector<std::string> f_pub_key;
  TOLVASK_JSON_FIELD(game_id)
  TOLVASK_JSON_FIELD(account)
  TOLVASK_JSON_FIELD(email)
  TOLVASK_JSON_FIELD(phone)
  TOLVASK_JSON_FIELD(password)
};

// Adds only a type name to the shared reply, which keeps registration replies a distinct type from
// log-in replies.
class CSA_PlatUserRegister : public PlatSessionReply<CSA_PlatUserRegister> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatUserRegister";
};

// Log-in by account, by device or by channel.
class CSQ_PlatUserLogin : public JSONMessage<CSQ_PlatUserLogin> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatUserLogin";
  static const std::vector<Field>& fields();
  void decode(const Json::Value& value) override;
  void encode(Json::Value& value) const override;
  std::vector<std::string> f_pub_key;
  // Written out by hand with a setter taking an int. The f_ prefix has to stay, because the table
  // row is given as game_id and finds the member under this name.
  Json::Value f_game_id;
  void set_f_game_id(int gameId);
  TOLVASK_JSON_FIELD(account)
  TOLVASK_JSON_FIELD(email)
  TOLVASK_JSON_FIELD(phone)
  TOLVASK_JSON_FIELD(password)
  TOLVASK_JSON_FIELD(device)
  TOLVASK_JSON_FIELD(device_id)
  TOLVASK_JSON_FIELD(channel)
  TOLVASK_JSON_FIELD(channel_uid)
  TOLVASK_JSON_FIELD(channel_token)
  TOLVASK_JSON_FIELD(channel_attach)
};

class CSA_PlatUserLogin : public PlatSessionReply<CSA_PlatUserLogin> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatUserLogin";
};

// A password recovery mail.
class CSQ_PlatUserForgetPwd : public JSONMessage<CSQ_PlatUserForgetPwd> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatUserForgetPwd";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(email)
  TOLVASK_JSON_FIELD(phone)
};

class CSA_PlatUserForgetPwd : public JSONMessage<CSA_PlatUserForgetPwd> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatUserForgetPwd";
};

// A signed password change; both passwords encrypted with the server key.
class CSQ_PlatUserPasswd : public PlatSignedRequest<CSQ_PlatUserPasswd> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatUserPasswd";
  static const std::vector<Field>& fields();
  // Encrypt both before signing: the fields text takes encrypted members in their sent form, so
  // text built from the plain passwords would give a different sign.
  TOLVASK_JSON_FIELD(old_pwd)
  TOLVASK_JSON_FIELD(new_pwd)
};

class CSA_PlatUserPasswd : public JSONMessage<CSA_PlatUserPasswd> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatUserPasswd";
};

// A signed binding of account identifiers to the session's account.
class CSQ_PlatUserBind : public PlatSignedRequest<CSQ_PlatUserBind> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatUserBind";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(account)
  TOLVASK_JSON_FIELD(email)
  TOLVASK_JSON_FIELD(phone)
  TOLVASK_JSON_FIELD(password)
};

class CSA_PlatUserBind : public JSONMessage<CSA_PlatUserBind> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatUserBind";
};

}  // namespace tolvask
