/*
 * Lists the JSON members of the four records that appear inside list replies. Each fields() builds
 * its table on the first call and returns the same vector afterwards.
 */
#include "libs/tolvask/common/platform/PlatformRecords.h"

namespace tolvask {

// Each entry names a member the class declares; a member left out of the table is not described to
// the JSON layer.
const std::vector<PlatGame::Field>& PlatGame::fields() {
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(PlatGame, game_id),      TOLVASK_JSON_KEY(PlatGame, name),
      TOLVASK_JSON_KEY(PlatGame, icon),         TOLVASK_JSON_KEY(PlatGame, description),
      TOLVASK_JSON_KEY(PlatGame, developer_id), TOLVASK_JSON_KEY(PlatGame, developer_name),
      TOLVASK_JSON_KEY(PlatGame, category),     TOLVASK_JSON_KEY(PlatGame, website),
      TOLVASK_JSON_KEY(PlatGame, cdate)};
  return kFields;
}

// PlatformData::getSelectedServer compares server_id with the log-in server ids, and only when it
// holds an integer.
const std::vector<PlatClusterServer::Field>& PlatClusterServer::fields() {
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(PlatClusterServer, server_id), TOLVASK_JSON_KEY(PlatClusterServer, host),
      TOLVASK_JSON_KEY(PlatClusterServer, area), TOLVASK_JSON_KEY(PlatClusterServer, name),
      TOLVASK_JSON_KEY(PlatClusterServer, status)};
  return kFields;
}

// PlatformSdk joins path to the resource address without adding a separator, so one of the two has
// to contain it.
const std::vector<PlatClusterResource::Field>& PlatClusterResource::fields() {
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(PlatClusterResource, type), TOLVASK_JSON_KEY(PlatClusterResource, path),
      TOLVASK_JSON_KEY(PlatClusterResource, size), TOLVASK_JSON_KEY(PlatClusterResource, date)};
  return kFields;
}

// PlatformSdk::_userCreateOrder takes the product id and price as arguments; it does not look them
// up in these records.
const std::vector<PlatClusterProduct::Field>& PlatClusterProduct::fields() {
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(PlatClusterProduct, id), TOLVASK_JSON_KEY(PlatClusterProduct, name),
      TOLVASK_JSON_KEY(PlatClusterProduct, type), TOLVASK_JSON_KEY(PlatClusterProduct, price),
      TOLVASK_JSON_KEY(PlatClusterProduct, description)};
  return kFields;
}

}  // namespace tolvask
