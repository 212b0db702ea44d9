/*
 * Supplies the member tables of the account requests and handles the key list where a request has
 * one. Each fields() builds its table on the first call and returns that same table afterwards.
 * Registration and log-in extend the base encode and decode for pub_key, while password change and
 * binding get the session members from withSessionFields.
 */
#include "libs/tolvask/common/platform/PlatformUserMessages.h"

namespace tolvask {

const std::vector<CSQ_PlatUserRegister::Field>& CSQ_PlatUserRegister::fields() {
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(CSQ_PlatUserRegister, game_id), TOLVASK_JSON_KEY(CSQ_PlatUserRegister, account),
      TOLVASK_JSON_KEY(CSQ_PlatUserRegister, email), TOLVASK_JSON_KEY(CSQ_PlatUserRegister, phone),
      TOLVASK_JSON_KEY(CSQ_PlatUserRegister, password)};
  return kFields;
}

void CSQ_PlatUserRegister::decode(const Json::Value& value) {
  // The qualified name runs the base version; a plain decode(value) would call this override again
  // without end.
  JSONMessage::decode(value);
  decodeStrings(value, "pub_key", f_pub_key);
}

void CSQ_PlatUserRegister::encode(Json::Value& value) const {
  JSONMessage::encode(value);
  // pub_key is a vector of strings, not a single JSON value, so it has no row in the table and
  // must be written separately, after the base has written the others.
  encodeValues(value, "pub_key", f_pub_key);
}

const std::vector<CSQ_PlatUserLogin::Field>& CSQ_PlatUserLogin::fields() {
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(CSQ_PlatUserLogin, game_id),       TOLVASK_JSON_KEY(CSQ_PlatUserLogin, account),
      TOLVASK_JSON_KEY(CSQ_PlatUserLogin, email),         TOLVASK_JSON_KEY(CSQ_PlatUserLogin, phone),
      TOLVASK_JSON_KEY(CSQ_PlatUserLogin, password),      TOLVASK_JSON_KEY(CSQ_PlatUserLogin, device),
      TOLVASK_JSON_KEY(CSQ_PlatUserLogin, device_id),     TOLVASK_JSON_KEY(CSQ_PlatUserLogin, channel),
      TOLVASK_JSON_KEY(CSQ_PlatUserLogin, channel_uid),   TOLVASK_JSON_KEY(CSQ_PlatUserLogin, channel_token),
      TOLVASK_JSON_KEY(CSQ_PlatUserLogin, channel_attach)};
  return kFields;
}

void CSQ_PlatUserLogin::decode(const Json::Value& value) {
  JSONMessage::decode(value);
  decodeStrings(value, "pub_key", f_pub_key);
}

void CSQ_PlatUserLogin::encode(Json::Value& value) const {
  JSONMessage::encode(value);
  encodeValues(value, "pub_key", f_pub_key);
}

void CSQ_PlatUserLogin::set_f_game_id(int gameId) { f_game_id = gameId; }

const std::vector<CSQ_PlatUserForgetPwd::Field>& CSQ_PlatUserForgetPwd::fields() {
  // Only the two contact members are listed: this request is not a signed one, so it needs no open
  // session.
  static const std::vector<Field> kFields = {TOLVASK_JSON_KEY(CSQ_PlatUserForgetPwd, email),
                                             TOLVASK_JSON_KEY(CSQ_PlatUserForgetPwd, phone)};
  return kFields;
}

const std::vector<CSQ_PlatUserPasswd::Field>& CSQ_PlatUserPasswd::fields() {
  // Seven rows result: date, sign, game_id, uin and token from the base, then the two passwords.
  static const std::vector<Field> kFields =
      withSessionFields({TOLVASK_JSON_KEY(CSQ_PlatUserPasswd, old_pwd), TOLVASK_JSON_KEY(CSQ_PlatUserPasswd, new_pwd)});
  return kFields;
}

const std::vector<CSQ_PlatUserBind::Field>& CSQ_PlatUserBind::fields() {
  static const std::vector<Field> kFields =
      withSessionFields({TOLVASK_JSON_KEY(CSQ_PlatUserBind, account), TOLVASK_JSON_KEY(CSQ_PlatUserBind, email),
                         TOLVASK_JSON_KEY(CSQ_PlatUserBind, phone), TOLVASK_JSON_KEY(CSQ_PlatUserBind, password)});
  return kFields;
}

}  // namespace tolvask
