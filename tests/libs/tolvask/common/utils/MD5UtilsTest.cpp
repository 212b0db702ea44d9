/*
 * Checks the MD5 helpers against the fixed RFC digests and against the openssl command line tool.
 * The RFC strings go through the one-call hex form, and one short input checks the raw byte form.
 * Generated inputs go through both the Init, Update, Final sequence and the hex form, which must
 * agree.
 */
#include "libs/tolvask/common/utils/MD5Utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "libs/tolvask/common/utils/MD5.h"
#include "tests/support/OpensslCli.h"

using tolvask::MD5Utils;

namespace {

struct Vector {
  const char* input;
  const char* digest;
};

// Googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Vector.
void PrintTo(const Vector& c, std::ostream* os) { *os << "\"" << c.input << "\""; }

// The test suite of RFC 1321, appendix A.5.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

class Rfc1321 : public testing::TestWithParam<Vector> {};

}  // namespace

TEST_P(Rfc1321, HexDigestIsTheLowercaseRfcValue) {
  EXPECT_EQ(MD5Utils::encryptToHex(GetParam().input), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(Vectors, Rfc1321, testing::ValuesIn(kRfc1321));

TEST(MD5Utils, ByteFormGivesSixteenBytesOfTheDigest) {
  unsigned length = 0;
  // The digest comes back in a buffer that the caller owns and releases with std::free, not
  // delete.
  unsigned char* digest = MD5Utils::encrypt("abc", 3, &length);
  ASSERT_NE(digest, nullptr);
  EXPECT_EQ(length, 16u);
  EXPECT_EQ(digest[0], 0x90);
  EXPECT_EQ(digest[15], 0x72);
  std::free(digest);
}

// Lengths around the 56- and 64-byte padding edges, fed in uneven pieces, against the openssl tool.
TEST(MD5Utils, PaddingEdgesAndSplitUpdatesAgreeWithOpenssl) {
  // Padding adds at least one byte and an eight-byte length: 55 + 1 + 8 fills a 64-byte block
  // exactly, while 56 spills into a second. 119 and 120 repeat that edge one block later.
  for (std::size_t size : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
    std::string input;
    for (std::size_t i = 0; i < size; ++i) input += static_cast<char>((i * 37 + 11) & 0xff);
    tolvask::MD5Context context;
    tolvask::MD5Init(&context);
    // 64 is not a multiple of 7, so in inputs longer than 64 bytes the piece starting at 63
    // crosses the block edge.
    for (std::size_t at = 0; at < input.size(); at += 7)
      tolvask::MD5Update(&context, input.data() + at, std::min<std::size_t>(7, input.size() - at));
    unsigned char digest[16];
    tolvask::MD5Final(digest, &context);
    std::string hex;
    char two[3];
    for (unsigned char b : digest) {
      std::snprintf(two, sizeof(two), "%02x", b);
      hex += two;
    }
    std::string expected = testing_support::OpensslCli::md5Hex(input);
    EXPECT_EQ(hex, expected) << size << " bytes";
    EXPECT_EQ(MD5Utils::encryptToHex(input), expected) << size << " bytes";
  }
}
