#include "social/ChatHelper.h"

ChatHelper* ChatHelper::share() {
  static ChatHelper* helper = new ChatHelper();
  return helper;
}
