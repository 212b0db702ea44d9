#pragma once

#include <string>
#include <utility>

// One message of the scrolling banner.
class BannerNotice {
 public:
  explicit BannerNotice(std::string msg) : _msg(std::move(msg)) {}

  const std::string& getMsg() const { return _msg; }
  void setIsRead(bool read) { _read = read; }
  bool isRead() const { return _read; }
  // Seconds since 1970.
  void setCreateTimeStamp(long seconds) { _createTimeStamp = seconds; }
  // True once more than 300 s have passed since the stamp (engine clock).
  bool isOutOfTime() const;

 private:
  std::string _msg;
  bool _read = false;
  long _createTimeStamp = 0;
};
