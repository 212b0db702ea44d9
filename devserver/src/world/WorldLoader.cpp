/*
 * Builds a WorldSeed from a data folder and the client's resource folder, with helpers that turn
 * files into JSON, zones and raw bytes. The zones are read early because the zone tables at the
 * end are found by the ids of zones already in the seed. A failed check goes to bad(), which
 * throws with the file's path in front, so a caller gets a complete seed or an exception. Optional
 * folders are tested first and leave their part of the seed empty when absent.
 */
#include "devserver/src/world/WorldLoader.h"

#include "devserver/src/net/JsonText.h"
#include "devserver/src/net/StaticFiles.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace devserver::world {

namespace fs = std::filesystem;

namespace {

constexpr int kDataDepth = 64;
constexpr const char* kJson = ".json";

[[noreturn]] void bad(const fs::path& file, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + what);
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) bad(file, "cannot be read");
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) bad(file, "cannot be read");
  return bytes;
}

// The reader is built on the first call and shared by later ones; it is const, so parsing cannot
// change its limits.
Json::Value readJson(const fs::path& file) {
  static const net::JsonText reader(kDataDepth, SIZE_MAX);
  auto parsed = reader.parse(readBytes(file));
  if (!parsed) bad(file, "is not JSON");
  return *parsed;
}

// Writes *base only when it returns true. The length test keeps size() - 5 from wrapping and
// demands a character before the suffix: "a.json" gives "a", while ".json" is refused.
bool isJsonFile(const fs::directory_entry& entry, std::string* base) {
  std::error_code ec;
  std::string name = entry.path().filename().string();
  // is_regular_file() follows links, so a link to a regular file passes it and needs the separate
  // symlink test to be left out.
  if (!entry.is_regular_file(ec) || entry.is_symlink(ec) || name.size() <= 5 ||
      name.compare(name.size() - 5, 5, kJson) != 0) {
    return false;
  }
  *base = name.substr(0, name.size() - 5);
  return true;
}

// The "*.json" files of a folder by base name; none when the folder is absent.
std::map<std::string, fs::path> jsonFiles(const fs::path& folder) {
  // A sorted map makes the order of reading, and so which wrong file is reported first,
  // independent of the directory's own order.
  std::map<std::string, fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string base;
    if (isJsonFile(entry, &base)) files[base] = entry.path();
  }
  return files;
}

std::string textMember(const Json::Value& row, const char* key, const fs::path& file) {
  if (!row[key].isString()) bad(file, std::string("a zone's \"") + key + "\" is not text");
  return row[key].asString();
}

// A missing or null flag counts as false; another type, such as 0 or "true", throws.
bool flagMember(const Json::Value& row, const char* key, const fs::path& file) {
  const Json::Value& v = row[key];
  if (v.isNull()) return false;
  if (!v.isBool()) bad(file, std::string("a zone's \"") + key + "\" is not a flag");
  return v.asBool();
}

std::vector<Zone> readZones(const fs::path& file) {
  Json::Value rows = readJson(file);
  if (!rows.isArray()) bad(file, "is not an array");
  std::vector<Zone> zones;
  for (const auto& row : rows) {
    if (!row.isObject()) bad(file, "a zone is not an object");
    Zone z;
    std::string id = textMember(row, "gameserver", file);
    // Nine digits at most keep std::stoi in range, as 999999999 fits a 32-bit int. Signs and
    // spaces fail the digit test.
    if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) {
      bad(file, "\"gameserver\" is not a positive decimal text");
    }
    z.id = std::stoi(id);
    // "0" and "000" pass the text test above and are caught here.
    if (z.id <= 0) bad(file, "\"gameserver\" is not a positive decimal text");
    z.idName = textMember(row, "serverIdName", file);
    z.name = textMember(row, "serverName", file);
    if (!row["status"].isNull() && !row["status"].isInt()) bad(file, "a zone's \"status\" is not an integer");
    // Without a "status" the zone keeps the default that Zone gives it.
    z.status = row["status"].isInt() ? row["status"].asInt() : z.status;
    z.maintenance = flagMember(row, "maintenance", file);
    if (flagMember(row, "ownListener", file)) bad(file, "a zone on its own listener is not supported yet");
    // Compares the numbers, not the texts, so "7" and "007" clash.
    for (const auto& other : zones) {
      if (other.id == z.id) bad(file, "zone " + id + " is listed twice");
    }
    zones.push_back(z);
  }
  if (zones.empty()) bad(file, "lists no zone");
  return zones;
}

// Checks names both ways: a chart file needs a version text, and a version needs a chart file. The
// zone is filled along the way, so a throw can leave it with some charts set.
void readZoneTables(const fs::path& folder, Zone& zone) {
  fs::path versionsFile = folder / "versions.json";
  Json::Value versions = readJson(versionsFile);
  if (!versions.isObject()) bad(versionsFile, "is not an object");
  auto files = jsonFiles(folder);
  // versions.json lies in the same folder and would otherwise be taken for a chart.
  files.erase("versions");
  for (const auto& [name, file] : files) {
    if (!Zone::validChartName(name)) bad(file, "is not a chart name of letters, digits and \"_\"");
    if (!versions[name].isString()) bad(versionsFile, "has no version text for " + name);
    zone.setChart(name, readJson(file), versions[name].asString());
  }
  for (const auto& name : versions.getMemberNames()) {
    if (!files.count(name)) bad(versionsFile, "names " + name + ", which has no file");
  }
}

void readPackage(const fs::path& folder, std::map<std::string, std::string>& out) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_symlink(ec)) {
      // A link is neither read nor entered, which keeps the walk inside the folder.
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    fs::path relative = fs::relative(it->path(), folder);
    // One refused path component fails the whole load instead of dropping the file.
    for (const auto& part : relative) {
      if (!net::StaticFiles::validComponent(part.string())) bad(it->path(), "has a name the package cannot hold");
    }
    // Keys are relative with forward slashes on every platform, such as "a/b.txt" for a file b.txt
    // in subfolder a.
    out[relative.generic_string()] = readBytes(it->path());
  }
}

}  // namespace

bool WorldLoader::holdsWorld(const fs::path& dataDir) {
  std::error_code ec;
  return !dataDir.empty() && fs::is_regular_file(dataDir / "server.json", ec);
}

WorldSeed WorldLoader::load(const fs::path& dataDir, const fs::path& clientResources) {
  WorldSeed seed;
  seed.server = readJson(dataDir / "server.json");
  seed.zones = readZones(dataDir / "zones.json");
  std::error_code ec;
  if (fs::exists(dataDir / "accounts.json", ec)) seed.accounts = readJson(dataDir / "accounts.json");
  for (const auto& [name, file] : jsonFiles(dataDir / "players")) seed.players[name] = readJson(file);
  for (const auto& [name, file] : jsonFiles(dataDir / "rules")) seed.rules[name] = readJson(file);
  for (const auto& [name, file] : jsonFiles(dataDir / "maps")) {
    // Six digits at most also keep the std::stoi below in range.
    if (name.empty() || name.size() > 6 || name.find_first_not_of("0123456789") != std::string::npos)
      bad(file, "is not named by a map id");
    Json::Value map = readJson(file);
    if (!map.isObject() || !map["objects"].isObject()) bad(file, "has no \"objects\"");
    const int id = std::stoi(name);
    seed.maps[id] = std::move(map);
    char tmx[32];
    // Pads to four digits but does not cut longer ids: 7 gives Map_0007.tmx and 123456 gives
    // Map_123456.tmx.
    std::snprintf(tmx, sizeof tmx, "Map_%04d.tmx", id);
    fs::path tileMap = clientResources / "Map" / tmx;
    if (!fs::is_regular_file(tileMap, ec)) bad(file, "has no tile map " + tileMap.string());
    seed.tileMaps[id] = readBytes(tileMap);
  }
  fs::path locks = clientResources / "Json" / "functionLockConfig.json";
  if (fs::is_regular_file(locks, ec)) {
    seed.functionLocks = readJson(locks);
    if (!seed.functionLocks.isObject()) bad(locks, "is not an object");
  }
  readPackage(dataDir / "package", seed.packageFiles);
  for (auto& zone : seed.zones) {
    // The folder name comes from the number, so a zone listed as "007" has its tables in "7".
    fs::path folder = dataDir / "zonetables" / std::to_string(zone.id);
    if (fs::is_directory(folder, ec)) readZoneTables(folder, zone);
  }
  return seed;
}

}  // namespace devserver::world
