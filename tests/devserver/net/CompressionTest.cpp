/*
 * Checks that text packed with either header unpacks to itself, and that unpacking yields no value
 * for input that is broken or outgrows its cap.
 */
#include "devserver/src/net/Compression.h"

#include <gtest/gtest.h>

#include <string>

using devserver::net::gzipBytes;
using devserver::net::inflateCapped;
using devserver::net::zlibBytes;

TEST(Compression, BothHeadersRoundTrip) {
  std::string text(5000, 'q');
  std::string gz = gzipBytes(text);
  std::string zl = zlibBytes(text);
  // The cast keeps the comparison independent of whether char is signed.
  EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(zl[0]), 0x78);
  EXPECT_EQ(inflateCapped(gz, text.size()).value_or(""), text);
  EXPECT_EQ(inflateCapped(zl, text.size()).value_or(""), text);
}

TEST(Compression, InflateRefusesWhatGrowsPastTheCapOrIsBroken) {
  std::string text(5000, 'q');
  bool overCap = false;
  // The cap is 4999 for 5000 bytes, one too few.
  EXPECT_FALSE(inflateCapped(zlibBytes(text), text.size() - 1, &overCap));
  EXPECT_TRUE(overCap);
  // A cut stream must also set overCap back from true to false.
  EXPECT_FALSE(inflateCapped(zlibBytes(text).substr(0, 8), 100000, &overCap));
  EXPECT_FALSE(overCap);
  EXPECT_FALSE(inflateCapped("not compressed", 100000));
  EXPECT_FALSE(inflateCapped("", 100000));
}
