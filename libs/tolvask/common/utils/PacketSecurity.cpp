/*
 * Encrypts and decrypts data through RSAUtils with one RSA public key held for the whole process.
 * init() takes the key text from the settings or from a file they name, normalises it and parses
 * it into the shared slot. The data methods need that step first: without a key, or with empty
 * input, they return null or an empty string. forgetKey() empties the slot so that the next init()
 * reads the configuration again.
 */
#include "libs/tolvask/common/utils/PacketSecurity.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Files.h"
#include "libs/tolvask/common/utils/RSAUtils.h"

namespace tolvask {
namespace {

const char kTag[] = "tolvask";
const char kBegin[] = "-----BEGIN PUBLIC KEY-----";
const char kEnd[] = "-----END PUBLIC KEY-----";
// A PEM file holding a public key is small; anything larger is not one.
const std::size_t kMaxPemFileBytes = 16 * 1024;

// Returned by reference so that init() and forgetKey() can replace the key in place.
RSAKeyPtr& serverKey() {
  static RSAKeyPtr key;
  return key;
}

// The PEM text with its Base64 body re-wrapped in lines of 64, so a setting whose line breaks were lost or
// changed (one line, CR LF, indentation) still reads. A text without markers is taken as the bare body.
std::string normalisedPem(const std::string& text) {
  std::size_t begin = text.find(kBegin);
  std::size_t end = text.find(kEnd);
  std::string body;
  // Both markers or neither must be present. One alone, or an end before the beginning, gives an
  // empty result.
  if (begin == std::string::npos && end == std::string::npos)
    body = text;
  else if (begin != std::string::npos && end != std::string::npos && end > begin)
    body = text.substr(begin + sizeof(kBegin) - 1, end - begin - (sizeof(kBegin) - 1));
  else
    return {};
  std::string compact;
  // The cast matters because isspace() is undefined for negative char values.
  for (char c : body)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  if (compact.empty()) return {};
  std::string pem = std::string(kBegin) + "\n";
  // A body of 100 characters becomes lines of 64 and 36, as substr() stops at the end of the text.
  for (std::size_t i = 0; i < compact.size(); i += 64) pem += compact.substr(i, 64) + "\n";
  return pem + kEnd + "\n";
}

std::string configuredPem() {
  const engine::AppConfig& config = engine::AppConfig::shared();
  std::string text = config.getString(PacketSecurity::kConfigKey);
  // Key text given directly in the settings wins, and the file setting is then not looked at.
  if (!text.empty()) return text;
  std::string file = config.getString(PacketSecurity::kConfigFileKey);
  if (file.empty()) return {};
  if (!engine::Files::shared().readText(file, text, kMaxPemFileBytes)) {
    engine::Log::logf(engine::LogLevel::Error, kTag, "platform key file \"%s\" cannot be read", file.c_str());
    return {};
  }
  return text;
}

}  // namespace

void PacketSecurity::init() {
  // A key already loaded is kept, so changed settings have no effect until forgetKey() is called.
  if (serverKey()) return;
  std::string pem = configuredPem();
  if (pem.empty()) {
    engine::Log::logf(engine::LogLevel::Error, kTag, "no platform key configured (%s or %s)", kConfigKey,
                      kConfigFileKey);
    return;
  }
  // A failed parse leaves the slot null, so hasKey() stays false and a later init() tries again.
  serverKey() = RSAUtils::readPublicKey(normalisedPem(pem));
  if (!serverKey())
    engine::Log::write(engine::LogLevel::Error, kTag, "the configured platform key is not an RSA public key");
}

bool PacketSecurity::hasKey() { return serverKey() != nullptr; }

void PacketSecurity::forgetKey() { serverKey() = nullptr; }

unsigned char* PacketSecurity::encrypt(const void* data, unsigned length, unsigned* outLength) {
  // Cleared before the checks, so the caller reads a length of 0 when the call is refused.
  if (outLength) *outLength = 0;
  if (!data || length == 0 || !serverKey()) return nullptr;
  return RSAUtils::encryptUsePublicKey(data, length, serverKey().get(), outLength);
}

unsigned char* PacketSecurity::decrypt(const void* data, unsigned length, unsigned* outLength) {
  if (outLength) *outLength = 0;
  if (!data || length == 0 || !serverKey()) return nullptr;
  // The public key recovers data that was produced with the matching private key.
  return RSAUtils::decryptUsePublicKey(data, length, serverKey().get(), outLength);
}

std::string PacketSecurity::base64Encrypt(const std::string& text) {
  if (text.empty() || !serverKey()) return {};
  return RSAUtils::base64EncryptUsePublicKey(text, serverKey().get());
}

std::string PacketSecurity::base64Decrypt(const std::string& text) {
  // An empty result stands for empty input as well as a missing key; hasKey() tells them apart.
  if (text.empty() || !serverKey()) return {};
  return RSAUtils::base64DecryptUsePublicKey(text, serverKey().get());
}

}  // namespace tolvask
