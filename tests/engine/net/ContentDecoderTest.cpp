/*
 * Feeds compressed text to a ContentDecoder and checks the decoded body, the moment the stream
 * ends and the ways it can fail. A decoder is started with a coding name, then written to piece by
 * piece, adding its output to the caller's vector up to a given cap.
 */
#include "engine/net/ContentDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Codec.h"

using engine::ContentDecoder;

namespace {

const std::string kText = "decoded piece by piece " + std::string(70000, 'd');

std::string gzipped() {
  engine::codec::Bytes b = engine::codec::deflate(kText, engine::codec::Format::Gzip);
  return std::string(b.begin(), b.end());
}

}  // namespace

TEST(ContentDecoderTest, PiecesDecodeStraightIntoTheBodyAndTheEndIsSeen) {
  const std::string sent = gzipped();
  ContentDecoder decoder;
  // Coding names match without regard to letter case or surrounding spaces.
  ASSERT_TRUE(decoder.start(" GZip "));
  std::vector<std::uint8_t> body;
  for (std::size_t at = 0; at < sent.size(); at += 7) {
    // The end may not be seen before the last piece has been written.
    EXPECT_FALSE(decoder.ended());
    ASSERT_EQ(decoder.write(sent.data() + at, std::min<std::size_t>(7, sent.size() - at), body, kText.size()),
              ContentDecoder::Result::Ok);
  }
  EXPECT_TRUE(decoder.ended());
  // Bytes after the end are accepted and dropped, even with the body already at its cap.
  EXPECT_EQ(decoder.write("trailing", 8, body, kText.size()), ContentDecoder::Result::Ok);
  EXPECT_EQ(std::string(body.begin(), body.end()), kText);
}

TEST(ContentDecoderTest, BodyPastTheCapOrNotCompressedFails) {
  const std::string sent = gzipped();
  std::vector<std::uint8_t> body;
  ContentDecoder capped;
  ASSERT_TRUE(capped.start("gzip"));
  EXPECT_EQ(capped.write(sent.data(), sent.size(), body, kText.size() - 1), ContentDecoder::Result::OverCap);

  ContentDecoder plain;
  ASSERT_TRUE(plain.start("deflate"));
  EXPECT_EQ(plain.write(kText.data(), kText.size(), body, kText.size()), ContentDecoder::Result::Bad);

  ContentDecoder unknown;
  EXPECT_FALSE(unknown.start("br"));
  EXPECT_TRUE(ContentDecoder::isIdentity(" Identity"));
  EXPECT_TRUE(ContentDecoder::isIdentity(""));
}
