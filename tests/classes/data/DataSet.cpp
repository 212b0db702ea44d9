/*
 * Gives the tests access to the demo data on disk. One ordered list names each file, its place and
 * its layout; the path, reading and parsing functions look files up in it, and the row walk uses
 * the layout to reach the rows. Names in the list are those the client stores, so per-zone files
 * carry a zone suffix that has to be cut off to find them in the source tree. Failures are
 * reported to the running test and a usable value is still returned, so these functions belong
 * inside a test.
 */
#include "tests/classes/data/DataSet.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/classes/data/TableFixture.h"

namespace data_testing {

namespace {

// Reads "_1.json" for zone 1; zone() appends it and chartName() takes it off again, so both must
// use this one constant.
const std::string kZoneSuffix = "_" + std::to_string(kDataSetZone) + ".json";

std::string dataSetRoot() { return std::string(VALEMOOR_SOURCE_DIR) + "/devserver/data/"; }

DataSetFile package(const char* name, Shape shape = Shape::Rows) { return {name, Place::Package, shape}; }

DataSetFile zone(const char* chart, Shape shape = Shape::Rows) {
  return {std::string(chart) + kZoneSuffix, Place::Zone, shape};
}

}  // namespace

const std::vector<DataSetFile>& dataSetFiles() {
  // Built on the first call, and zone() reads kZoneSuffix while it is built, so no static
  // initialiser of another source file should call this.
  static const std::vector<DataSetFile> files = {
      package("localization.json", Shape::ObjectOfRows),
      package("item.json"),
      package("equip.json"),
      package("equip_combine.json"),
      package("card.json"),
      package("pve.json", Shape::ObjectOfRows),
      package("pveall.json", Shape::ObjectOfObjects),
      package("formation.json"),
      package("npc.json"),
      package("dialog.json", Shape::ObjectOfRows),
      package("formula.json"),
      package("formula_combine.json"),
      zone("r_worldpar", Shape::Document),
      package("role_base.json", Shape::Document),
      package("card_exp.json"),
      package("card_evo.json"),
      package("skin.json"),
      package("skill.json"),
      package("recharge.json"),
      zone("r_mall"),
      package("viprole.json"),
      package("role_exp.json"),
      package("buff.json"),
      package("task.json"),
      package("task_reward.json"),
      package("challenge.json"),
      package("vipTask.json"),
      package("equipunactive.json"),
      package("landingaddup.json"),
      package("starreward.json"),
      zone("r_bossbase"),
      zone("r_bosswar"),
      zone("r_activity"),
      package("equiplvup.json"),
      package("handbook.json"),
      package("equipbook.json"),
      package("fb_prize.json"),
      package("fate.json"),
      package("assist.json"),
      package("towerformation.json"),
      package("servergacha.json"),
      package("system_notice.json"),
  };
  return files;
}

const DataSetFile& dataSetFile(const std::string& name) {
  for (const DataSetFile& file : dataSetFiles()) {
    if (file.name == name) return file;
  }
  ADD_FAILURE() << "no data set file " << name;
  // A reference has to be returned even for an unknown name, so the first file stands in after the
  // failure is recorded.
  return dataSetFiles().front();
}

// Cuts by length alone, so it expects a Place::Zone file: "r_mall_1.json" has 13 characters, less
// 7 for the suffix leaves "r_mall".
std::string chartName(const DataSetFile& file) { return file.name.substr(0, file.name.size() - kZoneSuffix.size()); }

std::string dataSetPath(const DataSetFile& file) {
  if (file.place == Place::Package) return dataSetRoot() + "package/" + file.name;
  // The zone is a folder here and not part of the file name: "r_mall_1.json" is read from
  // zonetables/1/r_mall.json.
  return dataSetRoot() + "zonetables/" + std::to_string(kDataSetZone) + "/" + chartName(file) + ".json";
}

std::string zoneVersionsPath() {
  return dataSetRoot() + "zonetables/" + std::to_string(kDataSetZone) + "/versions.json";
}

std::string playerPath(const std::string& name) { return dataSetRoot() + "players/" + name + ".json"; }

std::string readDataSetText(const std::string& path) {
  std::ifstream in(path);
  // EXPECT lets the function go on, so the caller gets empty text and the parse then fails as
  // well.
  EXPECT_TRUE(in.good()) << "missing data set file " << path;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

rapidjson::Document rapidDataSet(const std::string& name) {
  return parseRapid(readDataSetText(dataSetPath(dataSetFile(name))));
}

Json::Value jsonCppDataSet(const std::string& name) {
  return parseJsonCpp(readDataSetText(dataSetPath(dataSetFile(name))));
}

// A container of the wrong type is passed over without a visit, so a caller that needs rows must
// count them. The rows themselves are handed on whatever their type, which lets the visitor report
// one that is no object.
void forEachRow(const rapidjson::Value& root, Shape shape, const std::function<void(const rapidjson::Value&)>& visit) {
  switch (shape) {
    case Shape::Rows:
      if (root.IsArray()) {
        for (const auto& row : root.GetArray()) visit(row);
      }
      return;
    case Shape::ObjectOfRows:
      if (root.IsObject()) {
        for (const auto& member : root.GetObject()) visit(member.value);
      }
      return;
    case Shape::ObjectOfObjects:
      if (!root.IsObject()) return;
      for (const auto& group : root.GetObject()) {
        // A group that is no object is skipped alone; the groups after it are still visited.
        if (!group.value.IsObject()) continue;
        for (const auto& member : group.value.GetObject()) visit(member.value);
      }
      return;
    case Shape::Document:
      visit(root);
      return;
  }
}

// File names are appended directly, so the path must end in a separator and the folder must exist.
void stageDataSet(const std::string& writablePath) {
  for (const DataSetFile& file : dataSetFiles()) {
    std::error_code error;
    // The error_code overload reports instead of throwing, so one file that cannot be copied does
    // not stop the others.
    std::filesystem::copy_file(dataSetPath(file), writablePath + file.name,
                               std::filesystem::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << file.name << ": " << error.message();
  }
}

}  // namespace data_testing
