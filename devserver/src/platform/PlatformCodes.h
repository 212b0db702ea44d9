#pragma once

namespace devserver::platform {

// Error codes of the platform server's replies ("error"."code").
enum Code {
  kOk = 0,
  kMalformed = 1,          // not an object, unknown type, a member of the wrong type
  kWrongGame = 3,          // game id
  kAccountExists = 10,     // the account, e-mail or phone is taken
  kBadCredentials = 11,    // unknown account or wrong password
  kInvalidInput = 12,      // e-mail shape or password length
  kDecryptionFailed = 13,  // a protected member is empty or does not decrypt
  kNoSession = 20,         // uin and token name no live session
  kBadSign = 21,
  kStaleDate = 22,  // more than ten minutes off the server clock
  kUnknownProduct = 30,
};

}  // namespace devserver::platform
