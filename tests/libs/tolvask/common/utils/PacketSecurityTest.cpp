/*
 * Tests how PacketSecurity takes its public key from the configuration and what it encrypts and
 * decrypts with it. A test writes a configuration, calls init, and has the openssl tool, which is
 * given the private half, open or make the blocks. The key is static state that init does not
 * replace once held, so a test that loads its own pair needs a process where no earlier test has
 * left a key.
 */
#include "libs/tolvask/common/utils/PacketSecurity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/libs/tolvask/common/TestConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OpensslCli.h"
#include "tests/support/TempDirs.h"

using testing_support::OpensslCli;
using tolvask::PacketSecurity;

namespace {

class PacketSecurityTest : public testing::Test {
 protected:
  testing_support::TempWritableDir dir;
  std::string privatePem = OpensslCli::generatePrivateKey();
  // Has to stay below privatePem: members are initialised in declaration order, and this one is
  // derived from it.
  std::string publicPem = OpensslCli::publicKeyOf(privatePem);

  // Plays the server: undoes the base64 and lets openssl decrypt the block with the private key,
  // so the result does not depend on the code under test.
  std::string decryptWithTool(const std::string& encoded) {
    return OpensslCli::rsa("-decrypt", privatePem, false, OpensslCli::unbase64(encoded));
  }
};

std::string oneLine(std::string pem) {
  for (char& c : pem)
    if (c == '\n') c = ' ';
  return pem;
}

}  // namespace

TEST_F(PacketSecurityTest, KeyFromTheConfigurationEncryptsForTheServer) {
  tolvask_testing::loadTestConfig(dir.path(), {{PacketSecurity::kConfigKey, publicPem}});
  PacketSecurity::init();
  ASSERT_TRUE(PacketSecurity::hasKey());
  std::string encoded = PacketSecurity::base64Encrypt("old password");
  // A 1024-bit key gives a 128-byte block, and base64 turns that into 43 groups of four
  // characters, 172 in all.
  EXPECT_EQ(encoded.size(), 172u);
  EXPECT_EQ(decryptWithTool(encoded), "old password");
}

TEST_F(PacketSecurityTest, KeyFileNamedInTheConfigurationIsRead) {
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before init reads it.
  std::ofstream(dir.path() + "platform.pem") << publicPem;
  tolvask_testing::loadTestConfig(dir.path(), {{PacketSecurity::kConfigFileKey, "platform.pem"}});
  PacketSecurity::init();
  ASSERT_TRUE(PacketSecurity::hasKey());
  EXPECT_EQ(decryptWithTool(PacketSecurity::base64Encrypt("pw")), "pw");
}

TEST_F(PacketSecurityTest, PemWhoseLineBreaksWereLostStillReads) {
  tolvask_testing::loadTestConfig(dir.path(), {{PacketSecurity::kConfigKey, oneLine(publicPem)}});
  PacketSecurity::init();
  EXPECT_TRUE(PacketSecurity::hasKey());
}

TEST_F(PacketSecurityTest, WithoutAUsableKeyEveryEncryptionIsEmpty) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> config;
  };
  // One case per process would be cleaner; init keeps no key after each of these, so they can share one.
  const Case cases[] = {
      {"nothing configured", {}},
      {"not a key", {{PacketSecurity::kConfigKey, "-----BEGIN PUBLIC KEY-----\nnonsense\n-----END PUBLIC KEY-----"}}},
      {"a private key", {{PacketSecurity::kConfigKey, privatePem}}},
      {"missing file", {{PacketSecurity::kConfigFileKey, "absent.pem"}}},
  };
  for (const Case& c : cases) {
    testing_support::LogCapture log;
    tolvask_testing::loadTestConfig(dir.path(), c.config);
    PacketSecurity::init();
    EXPECT_FALSE(PacketSecurity::hasKey()) << c.name;
    EXPECT_EQ(PacketSecurity::base64Encrypt("pw"), "") << c.name;
    // Starts at a value other than zero, so the check below proves that encrypt writes the length
    // even when it fails.
    unsigned length = 7;
    EXPECT_EQ(PacketSecurity::encrypt("pw", 2, &length), nullptr) << c.name;
    EXPECT_EQ(length, 0u) << c.name;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "tolvask", "platform key")) << c.name;
  }
}

TEST_F(PacketSecurityTest, EmptyTextAndOverlongTextGiveEmptyText) {
  tolvask_testing::loadTestConfig(dir.path(), {{PacketSecurity::kConfigKey, publicPem}});
  PacketSecurity::init();
  EXPECT_EQ(PacketSecurity::base64Encrypt(""), "");
  // PKCS#1 v1.5 padding takes at least 11 of the 128 bytes, which leaves 117 for the text. One
  // more byte is refused as a whole, not cut or split into two blocks.
  EXPECT_NE(PacketSecurity::base64Encrypt(std::string(117, 'k')), "");
  EXPECT_EQ(PacketSecurity::base64Encrypt(std::string(118, 'k')), "");
}

TEST_F(PacketSecurityTest, InitKeepsTheKeyItHolds) {
  tolvask_testing::loadTestConfig(dir.path(), {{PacketSecurity::kConfigKey, publicPem}});
  PacketSecurity::init();
  std::string otherPublic = OpensslCli::publicKeyOf(OpensslCli::generatePrivateKey());
  tolvask_testing::loadTestConfig(dir.path(), {{PacketSecurity::kConfigKey, otherPublic}});
  PacketSecurity::init();
  // The fixture's private key belongs to the first pair, so this decrypts only if the second init
  // left the first key in place.
  EXPECT_EQ(decryptWithTool(PacketSecurity::base64Encrypt("still ours")), "still ours");
}

TEST_F(PacketSecurityTest, DecryptRecoversABlockTheServerMadeWithItsPrivateKey) {
  tolvask_testing::loadTestConfig(dir.path(), {{PacketSecurity::kConfigKey, publicPem}});
  PacketSecurity::init();
  // The block carries the text itself under the private key, which is why the public half can read
  // it back.
  std::string block = OpensslCli::rsa("-sign", privatePem, false, "notice");
  EXPECT_EQ(PacketSecurity::base64Decrypt(OpensslCli::base64(block)), "notice");
  EXPECT_EQ(PacketSecurity::base64Decrypt("garbage"), "");
}
