#pragma once

#include <json/value.h>

#include <map>
#include <string>

namespace devserver {

// One zone's table as the channel hands it out: its rows and official version.
struct Chart {
  Json::Value rows;
  std::string version;
};

// A game zone: how the gate lists it and the tables its channel serves.
struct Zone {
  int id = 0;                           // listed as text ("gameserver")
  std::string idName;                   // "serverIdName"
  std::string name;                     // "serverName"
  int status = 5;                       // the client's row marker; the first 5 is its default zone
  bool maintenance = false;             // zone login answers 6
  std::string address;                  // empty: this listener's "/zone/<id>"
  std::map<std::string, Chart> charts;  // by chart name

  // Adds or replaces a table; the name is not checked, so a test can offer a name the client must refuse.
  void setChart(const std::string& chartName, Json::Value rows, std::string version);
  // Chart names of a data folder are checked against this: [A-Za-z0-9_]{1,64}.
  static bool validChartName(const std::string& name);
};

}  // namespace devserver
