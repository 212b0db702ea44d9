/*
 * Checks that each social service hands out one shared instance and starts without unread messages
 * or requests.
 */
#include <gtest/gtest.h>

#include "social/ChatHelper.h"
#include "social/SocialHandler.h"

TEST(SocialServices, OneHandlerAndNoMessagesOrRequestsAtFirst) {
  EXPECT_EQ(SocialHandler::share(), SocialHandler::share());
  EXPECT_EQ(ChatHelper::share(), ChatHelper::share());
  EXPECT_EQ(ChatHelper::share()->unreadCount(), 0);
  EXPECT_EQ(ChatHelper::share()->sizeOfRequest(), 0);
}
