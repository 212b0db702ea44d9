/*
 * Hands out one process-wide channel helper, built on first call.
 */
#include "account/ChannelHelper.h"

#include "account/ChannelHelperAndroid.h"

ChannelHelper* ChannelHelper::getInstance() {
  static ChannelHelperAndroid instance;
  return &instance;
}
