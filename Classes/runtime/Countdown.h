#pragma once

#include <string>

// Countdown texts of deadlines. The unit texts are the localised "msg_22" (days) to "msg_25" (seconds),
// each written straight after its number.

// "hh:mm:ss"; the hours are not wrapped at 24.
std::string secondsToCountDownString(int seconds);
// Days, hours and minutes from the largest non-zero part down; "" under a minute.
std::string countdownUpToMinute(int seconds);
// The same down to seconds; "" for 0.
std::string countdownUpToSecond(int seconds);
