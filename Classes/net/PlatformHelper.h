#pragma once

#include <string>

// The device services of the application's Java layer (its class is spelled "PlatfromHelper"). Each call runs
// on the calling thread; a method the application lacks gives the default named below, without a log line.

// The Java class the calls reach.
inline constexpr const char* kPlatformHelperClass = "com/corvalt/sharedlibs/PlatfromHelper";

// A random UUID; empty when missing.
std::string NewUUID();
// Whether any network is up; false when missing.
bool isEnableNetwork();
// Whether Wi-Fi is up; false when missing.
bool isEnableWifi();
// Empty when missing.
std::string getAppName();
// Empty when missing.
std::string getAppVersion();
