#pragma once

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

namespace data_testing {

// The demo world's static data under devserver/data/: the shared package (package/) and the per-zone
// tables of zone 1 (zonetables/1/<chart>.json), read by the tests exactly as the client would find them.
constexpr int kDataSetZone = 1;

// Where a file lives and how its rows are laid out.
enum class Place { Package, Zone };
enum class Shape {
  Rows,             // array of row objects
  ObjectOfRows,     // object whose member values are rows ("pve.json", "dialog.json", "localization.json")
  ObjectOfObjects,  // object of objects of rows ("pveall.json")
  Document,         // one object ("r_worldpar", "role_base.json")
};

struct DataSetFile {
  std::string name;  // as the client stores it in its writable path ("item.json", "r_mall_1.json")
  Place place;
  Shape shape;
};

// The files the table loader reads, in its order (the world parameters come as two files), then the
// system notices.
const std::vector<DataSetFile>& dataSetFiles();
const DataSetFile& dataSetFile(const std::string& name);

// The chart name of a per-zone file ("r_mall_1.json" -> "r_mall").
std::string chartName(const DataSetFile& file);
// The absolute path of a file of the set, and of the zone's version list.
std::string dataSetPath(const DataSetFile& file);
std::string zoneVersionsPath();
std::string playerPath(const std::string& name);

// The file's text; a missing file fails the test and gives empty text.
std::string readDataSetText(const std::string& path);
// Parsed documents; a parse failure fails the test and gives null.
rapidjson::Document rapidDataSet(const std::string& name);
Json::Value jsonCppDataSet(const std::string& name);

// Every row object of a file, in the order the loader visits them.
void forEachRow(const rapidjson::Value& root, Shape shape, const std::function<void(const rapidjson::Value&)>& visit);

// Copies the set into a writable folder under the names the client uses (per-zone files renamed to
// "<chart>_<zone>.json"), as the package download and the zone synchronisation would leave it.
void stageDataSet(const std::string& writablePath);

}  // namespace data_testing
