#pragma once

#include <optional>
#include <set>
#include <string>

namespace devserver {

// Deliberately odd answers a test turns on to drive the client down its failure roads; all off by default.
struct Switches {
  // Gate: a non-zero "errorCode" instead of the list, or an empty list.
  int gateCode = 0;
  std::string gateDesc;
  bool gateEmptyList = false;
  // Zone login: reply members left out ("routing", "gsessionId", "token"), and a "routing" other than the
  // zone's own address (a zone on another listener).
  std::set<std::string> loginOmits;
  std::string loginRouting;
  // Zone tables: the n-th download (from 1, counted over the server's life) answers inner error 1; a download
  // reply without the chart's member; a download reply whose data is not an object.
  int failDownload = 0;
  bool chartMemberMissing = false;
  bool chartDataNotObject = false;
  // Resources: the version file names this instead of the package's digest (a new version, same package).
  std::optional<std::string> versionText;
};

}  // namespace devserver
