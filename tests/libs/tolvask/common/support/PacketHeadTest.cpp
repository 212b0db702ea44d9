/*
 * Serializes a packet head and parses it back, to check that set fields survive, that unset ones
 * are still reported as absent, and that malformed bytes are refused.
 */
#include <gtest/gtest.h>

#include "libs/tolvask/common/support/ProtobufPacket.pb.h"

TEST(PacketHead, RoundTripKeepsEveryField) {
  tolvask::PacketHead head;
  head.set_f_id(42);
  head.set_f_codec(1);
  head.set_f_type("CSQ_Echo");
  // The negative code checks that the sign survives encoding.
  head.mutable_f_error()->set_f_code(-5);
  head.mutable_f_error()->set_f_message("late");
  std::string bytes;
  ASSERT_TRUE(head.SerializeToString(&bytes));

  tolvask::PacketHead back;
  ASSERT_TRUE(back.ParseFromString(bytes));
  EXPECT_EQ(back.f_id(), 42);
  EXPECT_EQ(back.f_codec(), 1);
  EXPECT_EQ(back.f_type(), "CSQ_Echo");
  ASSERT_TRUE(back.has_f_error());
  EXPECT_EQ(back.f_error().f_code(), -5);
  EXPECT_EQ(back.f_error().f_message(), "late");
}

// Presence is tested with has_ methods because a getter returns a default for an absent field and
// cannot tell it from one that was sent.
TEST(PacketHead, UnsetFieldsStayAbsent) {
  tolvask::PacketHead head;
  head.set_f_type("CSN_Role");
  std::string bytes;
  ASSERT_TRUE(head.SerializeToString(&bytes));
  tolvask::PacketHead back;
  ASSERT_TRUE(back.ParseFromString(bytes));
  EXPECT_FALSE(back.has_f_id());
  EXPECT_FALSE(back.has_f_error());
  EXPECT_EQ(back.f_type(), "CSN_Role");
}

TEST(PacketHead, GarbageDoesNotParse) {
  tolvask::PacketHead head;
  // Each 0xff byte has its continuation bit set, so the first field tag never ends before the
  // input does.
  EXPECT_FALSE(head.ParseFromString(std::string("\xff\xff\xff\xff", 4)));
}
