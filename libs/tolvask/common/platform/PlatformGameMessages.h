/*
 * Declares the request and reply pairs for reading the platform's games, routes, game data,
 * servers and products. A CSQ_ class is filled and sent, and its CSA_ partner is what the answer
 * is parsed into. PlatformSdk builds three of these requests and stores the replies in
 * PlatformData, where the cluster id from the game data feeds the server and product requests.
 */
#pragma once

#include <vector>

#include "libs/tolvask/common/platform/PlatformRecords.h"

namespace tolvask {

// The games of the platform.
class CSQ_PlatGameList : public JSONMessage<CSQ_PlatGameList> {
 public:
  // A request with no fields of its own, so it declares no table.
  static constexpr const char* kTypeName = "CSQ_PlatGameList";
};

// Its content is one list, which is why it overrides decode and encode and has no fields().
class CSA_PlatGameList : public JSONMessage<CSA_PlatGameList> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatGameList";
  void decode(const Json::Value& value) override;
  void encode(Json::Value& value) const override;
  TOLVASK_JSON_LIST(PlatGame, games)
};

// The cluster a client version belongs to.
class CSQ_PlatGameRoute : public JSONMessage<CSQ_PlatGameRoute> {
 public:
  // The codec holds one prototype under each type name, so a name has to differ from those of the
  // other classes.
  static constexpr const char* kTypeName = "CSQ_PlatGameRoute";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(game_id)
  TOLVASK_JSON_FIELD(client_id)
  TOLVASK_JSON_FIELD(version)
};

// Answers with the upgrade and cluster values only; it has no resource address or resource list,
// which come with CSA_PlatGameData.
class CSA_PlatGameRoute : public JSONMessage<CSA_PlatGameRoute> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatGameRoute";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(need_upgrade)
  TOLVASK_JSON_FIELD(latest_version)
  TOLVASK_JSON_FIELD(latest_upgrade)
  TOLVASK_JSON_FIELD(download_url)
  TOLVASK_JSON_FIELD(cluster_id)
  TOLVASK_JSON_FIELD(cluster_master)
  TOLVASK_JSON_FIELD(cluster_status)
  TOLVASK_JSON_FIELD(cluster_note)
  TOLVASK_JSON_FIELD(websit)
};

// The game data: upgrade check, cluster, gate and resource addresses.
class CSQ_PlatGameData : public JSONMessage<CSQ_PlatGameData> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatGameData";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(game_id)
  TOLVASK_JSON_FIELD(client_id)
  TOLVASK_JSON_FIELD(version)
  TOLVASK_JSON_FIELD(res_date)
};

// Mixes plain members with a list, so it needs both a field table and its own decode and encode.
// Its f_cluster_id must be non-zero before PlatformSdk asks for servers, and its f_res_url is the
// start of each resource address.
class CSA_PlatGameData : public JSONMessage<CSA_PlatGameData> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatGameData";
  static const std::vector<Field>& fields();
  void decode(const Json::Value& value) override;
  void encode(Json::Value& value) const override;
  TOLVASK_JSON_FIELD(need_upgrade)
  TOLVASK_JSON_FIELD(latest_version)
  TOLVASK_JSON_FIELD(latest_upgrade)
  TOLVASK_JSON_FIELD(download_url)
  TOLVASK_JSON_FIELD(cluster_id)
  TOLVASK_JSON_FIELD(websit)
  TOLVASK_JSON_FIELD(master)
  TOLVASK_JSON_FIELD(status)
  TOLVASK_JSON_FIELD(note)
  TOLVASK_JSON_FIELD(fix_note)
  TOLVASK_JSON_FIELD(res_url)
  TOLVASK_JSON_LIST(PlatClusterResource, res_list)
};

// The game servers of a cluster.
class CSQ_PlatGameServer : public JSONMessage<CSQ_PlatGameServer> {
 public:
  // The uin and token are set only when a session is open; the list can be asked for without one.
  static constexpr const char* kTypeName = "CSQ_PlatGameServer";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(game_id)
  TOLVASK_JSON_FIELD(cluster_id)
  TOLVASK_JSON_FIELD(uin)
  TOLVASK_JSON_FIELD(token)
};

// Holds the servers and, apart from them, a list of server ids. The first id picks the server that
// PlatformData::getSelectedServer returns.
class CSA_PlatGameServer : public JSONMessage<CSA_PlatGameServer> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatGameServer";
  void decode(const Json::Value& value) override;
  void encode(Json::Value& value) const override;
  TOLVASK_JSON_LIST(PlatClusterServer, servers)
  std::vector<int> f_login_servers;
};

// The products on sale in a cluster.
class CSQ_PlatGameProduct : public JSONMessage<CSQ_PlatGameProduct> {
 public:
  static constexpr const char* kTypeName = "CSQ_PlatGameProduct";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(game_id)
  TOLVASK_JSON_FIELD(cluster_id)
};

// Carries just the product records, read and written by the overrides below.
class CSA_PlatGameProduct : public JSONMessage<CSA_PlatGameProduct> {
 public:
  static constexpr const char* kTypeName = "CSA_PlatGameProduct";
  void decode(const Json::Value& value) override;
  void encode(Json::Value& value) const override;
  TOLVASK_JSON_LIST(PlatClusterProduct, products)
};

}  // namespace tolvask
