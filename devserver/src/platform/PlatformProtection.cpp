/*
 * Undoes the protection of single request members and computes the signature a signed request must
 * carry. Encrypted members go through blockOf, which decodes the Base64, and then through the
 * server key or the client key, depending on who made them. The client key itself arrives in
 * encrypted pieces and has to be rebuilt by clientKey before recoverFromClient or sealSecret can
 * be used. Signatures depend on the member order in signedMembers and on the exact text sentForm
 * gives each value.
 */
#include "devserver/src/platform/PlatformProtection.h"

#include "devserver/src/crypto/Base64.h"
#include "devserver/src/crypto/Digest.h"

#include <cstdio>
#include <map>
#include <vector>

namespace devserver::platform {
namespace {

constexpr std::size_t kMaxPieces = 3;
// 1024 bits are 128 bytes, and Base64 writes 4 characters for each started group of 3: 43 * 4 =
// 172.
constexpr std::size_t kMaxPieceChars = 172;  // one 1024-bit block in Base64
constexpr int kMinClientKeyBits = 1024;

// Checks the alphabet alone, not the length or where "=" stands. It keeps line breaks and dashes
// out of the PEM that clientKey builds.
bool isBase64Text(const std::string& text) {
  for (char c : text) {
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (!ok) return false;
  }
  return !text.empty();
}

std::optional<std::string> blockOf(const Json::Value& member) {
  if (!member.isString() || member.asString().empty()) return std::nullopt;
  return crypto::Base64::decode(member.asString());
}

// The members of each signed request in signing order.
const std::map<std::string, std::vector<const char*>>& signedMembers() {
  // The order is part of the protocol: the values are joined without separators, so moving one
  // name changes the digest. Order creation starts with uin, the other types with game_id.
  static const std::map<std::string, std::vector<const char*>> kMembers = {
      {"CSQ_PlatUserPasswd", {"game_id", "uin", "token", "old_pwd", "new_pwd"}},
      {"CSQ_PlatUserBind", {"game_id", "uin", "token", "account", "email", "phone", "password"}},
      {"CSQ_PlatOrderCreate",
       {"uin", "token", "game_id", "cluster_id", "server_id", "channel", "product_id", "quantity", "price", "attach"}},
      {"CSQ_PlatOrderPay", {"game_id", "uin", "token", "order_id", "order_cid", "pay_type", "receipt", "attach"}},
      {"CSQ_PlatOrderCancel", {"game_id", "uin", "token", "order_id"}},
  };
  return kMembers;
}

// A missing member, null, boolean, array or object adds nothing. The number's JSON type matters:
// the integer 6 gives "6", the real 6.0 gives "6.".
std::string sentForm(const Json::Value& v) {
  if (v.isString()) return v.asString();
  if (v.type() == Json::realValue) return PlatformProtection::priceText(v.asDouble());
  if (v.type() == Json::intValue) return std::to_string(v.asLargestInt());
  if (v.type() == Json::uintValue) return std::to_string(v.asLargestUInt());
  return "";
}

}  // namespace

std::optional<crypto::RsaKey> PlatformProtection::clientKey(const Json::Value& pieces,
                                                            const crypto::RsaKey& serverKey) {
  if (!pieces.isArray() || pieces.empty() || pieces.size() > kMaxPieces) return std::nullopt;
  std::string body;
  for (const Json::Value& piece : pieces) {
    // The length is tested before decoding, so an oversized piece costs no Base64 or RSA work.
    if (!piece.isString() || piece.asString().size() > kMaxPieceChars) return std::nullopt;
    std::optional<std::string> block = blockOf(piece);
    std::optional<std::string> plain = block ? serverKey.decrypt(*block) : std::nullopt;
    if (!plain) return std::nullopt;
    body += *plain;
  }
  // Also refuses an empty body, which results when each piece decrypts to nothing.
  if (!isBase64Text(body)) return std::nullopt;
  std::string pem = "-----BEGIN PUBLIC KEY-----\n";
  // PEM lines hold 64 characters. substr stops at the end of the text, so a body of 216 characters
  // gives lines of 64, 64, 64 and 24.
  for (std::size_t at = 0; at < body.size(); at += 64) pem += body.substr(at, 64) + "\n";
  pem += "-----END PUBLIC KEY-----\n";
  std::optional<crypto::RsaKey> key = crypto::RsaKey::fromPublicPem(pem);
  if (!key || key->bits() < kMinClientKeyBits) return std::nullopt;
  return key;
}

std::optional<std::string> PlatformProtection::recoverFromClient(const Json::Value& member,
                                                                 const crypto::RsaKey& clientKey) {
  std::optional<std::string> block = blockOf(member);
  return block ? clientKey.recover(*block) : std::nullopt;
}

std::optional<std::string> PlatformProtection::decryptForServer(const Json::Value& member,
                                                                const crypto::RsaKey& serverKey) {
  std::optional<std::string> block = blockOf(member);
  return block ? serverKey.decrypt(*block) : std::nullopt;
}

// An empty result means the encryption failed; the caller has to test for it.
std::string PlatformProtection::sealSecret(const std::string& secret, const crypto::RsaKey& clientKey) {
  std::optional<std::string> block = clientKey.encrypt(secret);
  return block ? crypto::Base64::encode(*block) : std::string();
}

bool PlatformProtection::isSigned(const std::string& type) { return signedMembers().count(type) > 0; }

std::string PlatformProtection::expectedSign(const std::string& type, const Json::Value& data,
                                             const std::string& secret) {
  std::string fields;
  // A type without an entry leaves fields empty, so its sign depends on the secret and the date
  // alone.
  auto it = signedMembers().find(type);
  if (it != signedMembers().end())
    for (const char* key : it->second) fields += sentForm(data[key]);
  return crypto::Digest::md5Hex(secret + sentForm(data["date"]) + crypto::Digest::md5Hex(fields));
}

std::string PlatformProtection::priceText(double price) {
  char text[64];
  // The "#" flag keeps the point and the trailing zeros: 6.0 is first written as
  // "6.000000000000000". Infinity and NaN have no point and are returned as they are.
  std::snprintf(text, sizeof(text), "%#.16g", price);
  std::string s(text);
  std::size_t point = s.find('.');
  // Only a plain decimal form ends in removable zeros; an exponent form stays whole.
  if (point == std::string::npos || s.find_first_of("eE") != std::string::npos) return s;
  while (s.size() > point + 1 && s.back() == '0') s.pop_back();
  // The point itself stays, so 6.0 ends as "6." and 0.5 as "0.5".
  return s;
}

}  // namespace devserver::platform
