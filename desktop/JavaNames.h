#pragma once

// The Java classes the desktop stands in for, and the notifications its channel answers with.
namespace desktop::java {

constexpr const char* kChannelHelper = "com/corvalt/valemoor/ChannelHelper";
constexpr const char* kPlatformHelper = "com/corvalt/sharedlibs/PlatfromHelper";  // spelled so
constexpr const char* kMainActivity = "com/corvalt/valemoor/MainActivity";

constexpr const char* kInitDidFinish = "onPlatformInitDidFinish";
constexpr const char* kLogined = "onPlatformLogined";

}  // namespace desktop::java
