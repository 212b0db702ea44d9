/*
 * Checks RSAUtils in both directions against the openssl tool: what one side encrypts with one
 * half of a key, the other side must recover with the other half. Keys come either from
 * generateKey, with the public half handed to openssl as rebuilt PEM, or from openssl, with the
 * public half read by readPublicKey. The remaining tests cover the size limit of one block and the
 * empty or null results of failures.
 */
#include "libs/tolvask/common/utils/RSAUtils.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <string>

#include "libs/tolvask/common/utils/Base64Utils.h"
#include "tests/support/OpensslCli.h"

using testing_support::OpensslCli;
using tolvask::RSAKeyPtr;
using tolvask::RSAUtils;

namespace {

// The bare body back as PEM, the way the server rebuilds it.
std::string pemOf(const std::string& body) {
  std::string pem = "-----BEGIN PUBLIC KEY-----\n";
  // PEM bodies are broken after 64 characters; a body of 216 gives three full lines and one of 24.
  for (std::size_t i = 0; i < body.size(); i += 64) pem += body.substr(i, 64) + "\n";
  return pem + "-----END PUBLIC KEY-----\n";
}

// A pair made by the openssl tool, its public half read by the code under test.
struct ToolPair {
  // The three members build on one another from top to bottom, so their order matters. The public
  // key may be null if reading fails, which the tests check where they depend on it.
  std::string privatePem = OpensslCli::generatePrivateKey();
  std::string publicPem = OpensslCli::publicKeyOf(privatePem);
  RSAKeyPtr publicKey = RSAUtils::readPublicKey(publicPem);
};

std::string text(std::size_t n) { return std::string(n, 'x'); }

}  // namespace

TEST(RSAUtils, GeneratedPairIs1024BitsWithExponent65537) {
  RSAKeyPtr key = RSAUtils::generateKey();
  ASSERT_TRUE(key);
  std::string body = RSAUtils::base64EncodePublicKey(key.get());
  // The encoded public key of this size and exponent is 162 bytes, and base64 makes 4 characters
  // of every 3 bytes: 162 / 3 * 4 = 216.
  EXPECT_EQ(body.size(), 216u);
  // The body is bare base64, with neither line breaks nor the dashes of PEM marker lines, so pemOf
  // can add its own.
  EXPECT_EQ(body.find_first_of("\r\n-"), std::string::npos);
  std::string described;
  ASSERT_TRUE(OpensslCli::run({"pkey", "-pubin", "-text", "-noout"}, pemOf(body), &described));
  EXPECT_NE(described.find("Public-Key: (1024 bit)"), std::string::npos) << described;
  EXPECT_NE(described.find("Exponent: 65537"), std::string::npos) << described;
}

TEST(RSAUtils, PrivateKeyBlockIsRecoveredByOpensslWithThePublicHalf) {
  RSAKeyPtr key = RSAUtils::generateKey();
  std::string block = tolvask::Base64Utils::decrypt(RSAUtils::base64EncryptUsePrivateKey("s3cret pass", key.get()));
  // A block is as long as the modulus, 1024 / 8 = 128 bytes, however short the text is.
  ASSERT_EQ(block.size(), 128u);
  std::string publicPem = pemOf(RSAUtils::base64EncodePublicKey(key.get()));
  // With -verifyrecover openssl gives back the text held in the block, where a plain verify would
  // just say yes or no.
  EXPECT_EQ(OpensslCli::rsa("-verifyrecover", publicPem, true, block), "s3cret pass");
}

TEST(RSAUtils, OpensslEncryptionToThePublicHalfIsDecryptedWithThePrivateKey) {
  RSAKeyPtr key = RSAUtils::generateKey();
  std::string publicPem = pemOf(RSAUtils::base64EncodePublicKey(key.get()));
  std::string block = OpensslCli::rsa("-encrypt", publicPem, true, "session secret");
  ASSERT_EQ(block.size(), 128u);
  EXPECT_EQ(RSAUtils::base64DecryptUsePrivateKey(OpensslCli::base64(block), key.get()), "session secret");
}

TEST(RSAUtils, PublicKeyEncryptionIsDecryptedByOpensslWithThePrivateKey) {
  ToolPair pair;
  ASSERT_TRUE(pair.publicKey);
  std::string encoded = RSAUtils::base64EncryptUsePublicKey("new password", pair.publicKey.get());
  ASSERT_EQ(encoded.size(), 172u);
  EXPECT_EQ(OpensslCli::rsa("-decrypt", pair.privatePem, false, OpensslCli::unbase64(encoded)), "new password");
}

TEST(RSAUtils, OpensslPrivateKeyBlockIsRecoveredWithThePublicKey) {
  ToolPair pair;
  std::string block = OpensslCli::rsa("-sign", pair.privatePem, false, "from the server");
  ASSERT_EQ(block.size(), 128u);
  EXPECT_EQ(RSAUtils::base64DecryptUsePublicKey(OpensslCli::base64(block), pair.publicKey.get()), "from the server");
}

TEST(RSAUtils, OneBlockHoldsAtMost117BytesAndNeverWritesMoreThan128) {
  RSAKeyPtr key = RSAUtils::generateKey();
  // Both functions must keep the same signature, or this braced list of pointers would not deduce
  // a type.
  for (auto encrypt : {&RSAUtils::encryptUsePublicKey, &RSAUtils::encryptUsePrivateKey}) {
    unsigned length = 999;
    // The temporary string lives until the end of the full expression, so its data stays valid
    // during the call.
    unsigned char* out = encrypt(text(117).data(), 117, key.get(), &length);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(length, 128u);
    std::free(out);
    // The length still holds 128 from the call above, so the zero checked next must have been
    // written by the failing call.
    EXPECT_EQ(encrypt(text(118).data(), 118, key.get(), &length), nullptr);
    EXPECT_EQ(length, 0u);
  }
  EXPECT_EQ(RSAUtils::base64EncryptUsePublicKey(text(118), key.get()), "");
  EXPECT_EQ(RSAUtils::base64EncryptUsePrivateKey(text(118), key.get()), "");
}

TEST(RSAUtils, FailuresGiveNothingAndEmptyText) {
  RSAKeyPtr key = RSAUtils::generateKey();
  RSAKeyPtr other = RSAUtils::generateKey();
  unsigned length = 0;
  // A missing key is reported by a null result, not by a crash or an exception.
  EXPECT_EQ(RSAUtils::encryptUsePublicKey("a", 1, nullptr, &length), nullptr);
  EXPECT_EQ(RSAUtils::base64EncodePublicKey(nullptr), "");
  EXPECT_EQ(RSAUtils::base64DecryptUsePrivateKey("not base64 at all!", key.get()), "");
  EXPECT_EQ(RSAUtils::base64DecryptUsePrivateKey("", key.get()), "");
  // A block made for another key does not decrypt.
  std::string forOther = RSAUtils::base64EncryptUsePublicKey("hello", other.get());
  EXPECT_EQ(RSAUtils::base64DecryptUsePrivateKey(forOther, key.get()), "");
  std::string signedByOther = RSAUtils::base64EncryptUsePrivateKey("hello", other.get());
  EXPECT_EQ(RSAUtils::base64DecryptUsePublicKey(signedByOther, key.get()), "");
  // A public key alone cannot make or open private-key blocks.
  RSAKeyPtr publicOnly = RSAUtils::readPublicKey(pemOf(RSAUtils::base64EncodePublicKey(key.get())));
  // Makes sure the key was read, so that the empty results below come from its missing private
  // half.
  ASSERT_TRUE(publicOnly);
  EXPECT_EQ(RSAUtils::base64EncryptUsePrivateKey("hello", publicOnly.get()), "");
  // The inner call encrypts with the full key and has a valid block to give; the outer one fails
  // because publicOnly cannot open it.
  EXPECT_EQ(
      RSAUtils::base64DecryptUsePrivateKey(RSAUtils::base64EncryptUsePublicKey("hello", key.get()), publicOnly.get()),
      "");
}

TEST(RSAUtils, ReadPublicKeyTakesOnlyAnRsaSubjectPublicKeyInfo) {
  ToolPair pair;
  EXPECT_TRUE(pair.publicKey);
  EXPECT_FALSE(RSAUtils::readPublicKey(""));
  // The marker lines are right and the base64 is valid, but it decodes to three bytes that hold no
  // key.
  EXPECT_FALSE(RSAUtils::readPublicKey("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"));
  // A private key is refused even though its public half could be derived from it.
  EXPECT_FALSE(RSAUtils::readPublicKey(pair.privatePem));
  std::string ecPrivate, ecPublic;
  ASSERT_TRUE(OpensslCli::run({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"}, "", &ecPrivate));
  ASSERT_TRUE(OpensslCli::run({"pkey", "-pubout"}, ecPrivate, &ecPublic));
  // An EC public key carries the same PEM label as an RSA one, so the label is not enough and the
  // key type has to be checked too.
  EXPECT_FALSE(RSAUtils::readPublicKey(ecPublic));
}
