#pragma once

#include <vector>

#include "libs/tolvask/common/support/JSONMessage.h"

namespace tolvask {

// A game of the platform (game list replies).
class PlatGame : public JSONMessage<PlatGame> {
 public:
  static constexpr const char* kTypeName = "PlatGame";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(game_id)
  TOLVASK_JSON_FIELD(name)
  TOLVASK_JSON_FIELD(icon)
  TOLVASK_JSON_FIELD(description)
  TOLVASK_JSON_FIELD(developer_id)
  TOLVASK_JSON_FIELD(developer_name)
  TOLVASK_JSON_FIELD(category)
  TOLVASK_JSON_FIELD(website)
  TOLVASK_JSON_FIELD(cdate)
};

// A game server of a cluster (server list replies).
class PlatClusterServer : public JSONMessage<PlatClusterServer> {
 public:
  static constexpr const char* kTypeName = "PlatClusterServer";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(server_id)
  TOLVASK_JSON_FIELD(host)
  TOLVASK_JSON_FIELD(area)
  TOLVASK_JSON_FIELD(name)
  TOLVASK_JSON_FIELD(status)
};

// A resource file of a cluster; "path" is appended to the game data's resource address.
class PlatClusterResource : public JSONMessage<PlatClusterResource> {
 public:
  static constexpr const char* kTypeName = "PlatClusterResource";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(type)
  TOLVASK_JSON_FIELD(path)
  TOLVASK_JSON_FIELD(size)
  TOLVASK_JSON_FIELD(date)
};

// A product on sale in a cluster (product list replies).
class PlatClusterProduct : public JSONMessage<PlatClusterProduct> {
 public:
  static constexpr const char* kTypeName = "PlatClusterProduct";
  static const std::vector<Field>& fields();
  TOLVASK_JSON_FIELD(id)
  TOLVASK_JSON_FIELD(name)
  TOLVASK_JSON_FIELD(type)
  TOLVASK_JSON_FIELD(price)
  TOLVASK_JSON_FIELD(description)
};

}  // namespace tolvask
