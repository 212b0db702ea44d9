/*
 * Checks a Base64 encoder and decoder: padding, optional line breaks, skipped characters, explicit
 * and NUL-ended lengths, and null input. Despite their names, encrypt and decrypt take no key and
 * only convert between bytes and text. The pointer-based forms return a buffer the caller must
 * free() and report its length through the last argument, while the string forms handle that
 * themselves.
 */
#include "libs/tolvask/common/utils/Base64Utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using tolvask::Base64Utils;

namespace {

std::string encodeWithBreaks(const std::string& data, unsigned* len) {
  char* text = Base64Utils::encrypt(data.data(), static_cast<unsigned>(data.size()), true, len);
  // A null result becomes an empty string, and free() accepts null, so failure needs no branch of
  // its own.
  std::string s = text ? std::string(text) : std::string();
  std::free(text);
  return s;
}

std::vector<std::size_t> lineBreakPositions(const std::string& text) {
  std::vector<std::size_t> at;
  // Continues two characters on, past the pair just found. Positions count earlier breaks too.
  for (std::size_t i = text.find("\r\n"); i != std::string::npos; i = text.find("\r\n", i + 2)) at.push_back(i);
  return at;
}

}  // namespace

TEST(Base64Utils, LineBreaksFollowEverySixtyFourCharactersButNeverEndTheText) {
  struct Case {
    unsigned inputBytes;
    unsigned expectedLength;
    std::vector<std::size_t> breaksAt;
  };
  // 48 bytes make exactly 64 characters, a full line with no break after it. 96 bytes make 128
  // characters plus one break, 130. 97 bytes make 132 characters plus two breaks, 136, with the
  // second break at 64 + 2 + 64 = 130.
  const Case cases[] = {
      {48, 64, {}},
      {96, 130, {64}},
      {97, 136, {64, 130}},
  };
  for (const auto& c : cases) {
    unsigned len = 0;
    std::string text = encodeWithBreaks(std::string(c.inputBytes, 'x'), &len);
    EXPECT_EQ(len, c.expectedLength) << c.inputBytes;
    EXPECT_EQ(text.size(), c.expectedLength) << c.inputBytes;
    EXPECT_EQ(lineBreakPositions(text), c.breaksAt) << c.inputBytes;
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
  }
}

TEST(Base64Utils, KnownVectorsEncodeWithPadding) {
  // The last pair uses bytes above 0x7f, which would go wrong if they were sign-extended while
  // being shifted together.
  const std::pair<const char*, const char*> cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Utils::encrypt(std::string(c.first)), c.second);
    EXPECT_EQ(Base64Utils::decrypt(std::string(c.second)), c.first);
  }
}

TEST(Base64Utils, DecodeSkipsCharactersOutsideTheAlphabet) {
  unsigned n = 0;
  unsigned char* bytes = Base64Utils::decrypt("QUJD\r\n", 6, &n);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), n), "ABC");
  std::free(bytes);

  // Breaks may fall inside a group of four, and the padding after the complete last group adds no
  // bytes.
  EXPECT_EQ(Base64Utils::decrypt(std::string("Zm9v\r\nYm\nFy==")), "foobar");
}

TEST(Base64Utils, LengthOfAllBitsMeansTheTextRunsToItsNul) {
  unsigned n = 0;
  // The cast gives the largest unsigned value, which is taken as a request to measure the text and
  // not as a real length.
  unsigned char* bytes = Base64Utils::decrypt("Zm9vYmFy", static_cast<unsigned>(-1), &n);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), n), "foobar");
  std::free(bytes);
}

TEST(Base64Utils, BinaryRoundTripThroughLineBrokenText) {
  std::string data;
  // Multiplying by 7 steps through all 256 byte values, zeros included, so the result must be
  // compared by length and not as a C string. 1000 is not a multiple of 3, so padding is covered
  // as well.
  for (int i = 0; i < 1000; ++i) data += static_cast<char>(i * 7);
  unsigned len = 0;
  std::string text = encodeWithBreaks(data, &len);
  unsigned n = 0;
  unsigned char* bytes = Base64Utils::decrypt(text.c_str(), len, &n);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), n), data);
  std::free(bytes);
}

TEST(Base64Utils, NullInputIsAFailureNotACrash) {
  // Starts at 7 so that the 0 seen afterwards must have been written by the failing call.
  unsigned n = 7;
  EXPECT_EQ(Base64Utils::decrypt(nullptr, 4, &n), nullptr);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(Base64Utils::encrypt(nullptr, 4, false, &n), nullptr);
}
