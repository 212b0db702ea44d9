/*
 * Exercises a byte buffer with separate read and write positions: room is made by moving unread
 * bytes to the front or by allocating more, and bytes must come out in the order they went in.
 */
#include "libs/tolvask/common/support/SocketBuffer.h"

#include <gtest/gtest.h>

#include <string>

using tolvask::SocketBuffer;

TEST(SocketBuffer, EnsureCompactsWhenTheConsumedFrontIsEnoughElseGrows) {
  SocketBuffer b(16);
  char out[16];
  ASSERT_EQ(b.write("0123456789", 10), 10);
  ASSERT_EQ(b.read(out, 6), 6);  // read 6, unread 4, free 6

  // The 6 free bytes at the end are too few for 8, but with the 6 already read there are 12, so
  // the 4 unread bytes move to the front.
  ASSERT_TRUE(b.ensure(8));  // 6 + 6 > 8: compaction
  EXPECT_EQ(b.capacity(), 16);
  EXPECT_EQ(b.readPosition(), 0);
  EXPECT_EQ(b.writePosition(), 4);

  ASSERT_TRUE(b.ensure(20));  // 0 + 12 <= 20: a new allocation of unread + n
  EXPECT_EQ(b.capacity(), 24);
  // Asking for more than is unread gives a short read, here 4 of 16.
  EXPECT_EQ(b.read(out, 16), 4);
  EXPECT_EQ(std::string(out, 4), "6789");
}

TEST(SocketBuffer, WritesPastTheCapacityKeepEveryByteInOrder) {
  SocketBuffer b(4);
  std::string all;
  // The first chunk has 7 bytes, so even that write outgrows the capacity of 4.
  for (int i = 0; i < 50; ++i) {
    std::string chunk = "chunk" + std::to_string(i) + ";";
    all += chunk;
    ASSERT_EQ(b.write(chunk.data(), static_cast<int>(chunk.size())), static_cast<int>(chunk.size()));
  }
  std::string back(static_cast<std::size_t>(b.unread()), '\0');
  EXPECT_EQ(b.read(&back[0], static_cast<int>(back.size())), static_cast<int>(all.size()));
  EXPECT_EQ(back, all);
  EXPECT_EQ(b.unread(), 0);
}

TEST(SocketBuffer, EmptyShrinksBackToTheInitialCapacity) {
  SocketBuffer b(8);
  std::string big(100, 'x');
  b.write(big.data(), 100);
  EXPECT_GE(b.capacity(), 100);
  // Here empty() is an action that discards the content, not a question about it.
  b.empty();
  EXPECT_EQ(b.capacity(), 8);
  EXPECT_EQ(b.unread(), 0);
}
