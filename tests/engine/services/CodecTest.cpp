/*
 * Checks base64 and zlib/gzip coding, both by round trips and against stored fixture files.
 * Failure has one form throughout: decoding gives no bytes, and inflate returns false with its
 * output emptied, so no partial data gets through.
 */
#include "engine/services/Codec.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/Files.h"
#include "tests/support/TempDirs.h"

using namespace engine;
using testing_support::fixturePath;

namespace {

// A read failure is recorded without stopping the test, so callers assert that the data is not
// empty before they rely on it.
std::string fixtureText(const std::string& name) {
  std::string text;
  EXPECT_TRUE(Files::shared().readText(fixturePath("engine/services/codec") + name, text)) << name;
  return text;
}

std::string asText(const codec::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(Codec, Base64RoundTripsEveryPaddingLength) {
  struct Case {
    std::string plain, encoded;
  };
  // One byte over a multiple of three needs two padding signs, two bytes need one, and three need
  // none. The binary case gives its length explicitly because its first byte is zero.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foob", "Zm9vYg=="}, Case{std::string("\0\xff\x10", 3), "AP8Q"}}) {
    EXPECT_EQ(codec::base64Encode(c.plain), c.encoded);
    EXPECT_EQ(asText(codec::base64Decode(c.encoded)), c.plain) << c.encoded;
  }
}

TEST(Codec, Base64SkipsWhitespaceAndRefusesAnythingElse) {
  EXPECT_EQ(asText(codec::base64Decode(" Zm9v\r\nYmFy\t")), "foobar");
  // Among these are a length that is not a multiple of four (Zm9), data after the padding
  // (Zg==Zm9v) and the minus sign, which belongs only to the URL variant of the alphabet.
  for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Z===", "Zg==Zm9v", "====", "Zm9-", "Zm9v\x80"})
    EXPECT_TRUE(codec::base64Decode(bad).empty()) << bad;
}

TEST(Codec, InflatesRealGzipAndZlibData) {
  std::string plain = fixtureText("table.json");
  ASSERT_FALSE(plain.empty());
  for (const char* name : {"table.json.gz.b64", "table.json.zlib.b64"}) {
    codec::Bytes packed = codec::base64Decode(fixtureText(name));
    ASSERT_FALSE(packed.empty()) << name;
    codec::Bytes out;
    // No format is passed in: inflate tells gzip from zlib by the data itself.
    EXPECT_TRUE(codec::inflate(packed, out)) << name;
    EXPECT_EQ(asText(out), plain) << name;
  }
}

TEST(Codec, DeflateRoundTripsInBothFormats) {
  std::string plain(100000, 'x');
  for (auto format : {codec::Format::Zlib, codec::Format::Gzip}) {
    codec::Bytes packed = codec::deflate(plain, format);
    codec::Bytes out;
    ASSERT_TRUE(codec::inflate(packed, out));
    EXPECT_EQ(asText(out), plain);
  }
}

TEST(Codec, GarbageTruncatedAndCorruptStreamsFailWithNothing) {
  codec::Bytes packed = codec::deflate(std::string(5000, 'y'), codec::Format::Gzip);
  codec::Bytes cut(packed.begin(), packed.begin() + packed.size() / 2);
  codec::Bytes flipped = packed;
  flipped[flipped.size() / 2] ^= 0x55;
  // A gzip stream ends with a four-byte checksum and a four-byte length, so size - 6 falls inside
  // the checksum.
  flipped[flipped.size() - 6] ^= 0x55;  // the checksum too, whatever the flip does to the data
  codec::Bytes garbage = codec::base64Decode("bm90IGEgc3RyZWFtIGF0IGFsbA==");
  // The short inputs stop inside or right after a header: 0x1f is the first byte of gzip's
  // two-byte mark, and 0x78 0x9c is a whole zlib header with no data behind it.
  for (const codec::Bytes& in : {garbage, cut, flipped, codec::Bytes{}, codec::Bytes{0x1f}, codec::Bytes{0x78, 0x9c}}) {
    // The output starts filled, so finding it empty proves that a failure clears it.
    codec::Bytes out{1, 2, 3};
    EXPECT_FALSE(codec::inflate(in, out));
    EXPECT_TRUE(out.empty());
  }
}

TEST(Codec, OutputPastTheCapFails) {
  codec::Bytes packed = codec::deflate(std::string(1 << 20, 'z'));  // a megabyte from a few hundred bytes
  codec::Bytes out;
  EXPECT_FALSE(codec::inflate(packed, out, 1000));
  EXPECT_TRUE(out.empty());
  // The cap is inclusive: output of exactly 1 << 20 bytes is accepted.
  EXPECT_TRUE(codec::inflate(packed, out, 1 << 20));
  EXPECT_EQ(out.size(), std::size_t(1) << 20);
}
