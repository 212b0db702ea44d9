/*
 * Tells the JSON layer which members each game request and reply has, and how replies that carry
 * lists are read and written. Plain members go through the tables that fields() returns; lists of
 * records or numbers have no table entry, so their classes override decode and encode with the
 * list helpers. Both directions must use the same key and the same member, or a message would not
 * survive being written and parsed again.
 */
#include "libs/tolvask/common/platform/PlatformGameMessages.h"

namespace tolvask {

// The list is all this reply has, so the base class decode is not called.
void CSA_PlatGameList::decode(const Json::Value& value) { decodeList(value, "games", f_games); }

void CSA_PlatGameList::encode(Json::Value& value) const { encodeList(value, "games", f_games); }

const std::vector<CSQ_PlatGameRoute::Field>& CSQ_PlatGameRoute::fields() {
  // Built on the first call and shared by later ones; each entry matches a member declared in the
  // class, so a new field needs both.
  static const std::vector<Field> kFields = {TOLVASK_JSON_KEY(CSQ_PlatGameRoute, game_id),
                                             TOLVASK_JSON_KEY(CSQ_PlatGameRoute, client_id),
                                             TOLVASK_JSON_KEY(CSQ_PlatGameRoute, version)};
  return kFields;
}

const std::vector<CSA_PlatGameRoute::Field>& CSA_PlatGameRoute::fields() {
  // The cluster fields carry the prefix cluster_ here, while the game data reply has master,
  // status and note without it; the two tables cannot be swapped.
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(CSA_PlatGameRoute, need_upgrade),   TOLVASK_JSON_KEY(CSA_PlatGameRoute, latest_version),
      TOLVASK_JSON_KEY(CSA_PlatGameRoute, latest_upgrade), TOLVASK_JSON_KEY(CSA_PlatGameRoute, download_url),
      TOLVASK_JSON_KEY(CSA_PlatGameRoute, cluster_id),     TOLVASK_JSON_KEY(CSA_PlatGameRoute, cluster_master),
      TOLVASK_JSON_KEY(CSA_PlatGameRoute, cluster_status), TOLVASK_JSON_KEY(CSA_PlatGameRoute, cluster_note),
      TOLVASK_JSON_KEY(CSA_PlatGameRoute, websit)};
  return kFields;
}

const std::vector<CSQ_PlatGameData::Field>& CSQ_PlatGameData::fields() {
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(CSQ_PlatGameData, game_id), TOLVASK_JSON_KEY(CSQ_PlatGameData, client_id),
      TOLVASK_JSON_KEY(CSQ_PlatGameData, version), TOLVASK_JSON_KEY(CSQ_PlatGameData, res_date)};
  return kFields;
}

const std::vector<CSA_PlatGameData::Field>& CSA_PlatGameData::fields() {
  // res_list is missing from this table on purpose of form: it is a list, and decode and encode
  // below handle it.
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(CSA_PlatGameData, need_upgrade),   TOLVASK_JSON_KEY(CSA_PlatGameData, latest_version),
      TOLVASK_JSON_KEY(CSA_PlatGameData, latest_upgrade), TOLVASK_JSON_KEY(CSA_PlatGameData, download_url),
      TOLVASK_JSON_KEY(CSA_PlatGameData, cluster_id),     TOLVASK_JSON_KEY(CSA_PlatGameData, websit),
      TOLVASK_JSON_KEY(CSA_PlatGameData, master),         TOLVASK_JSON_KEY(CSA_PlatGameData, status),
      TOLVASK_JSON_KEY(CSA_PlatGameData, note),           TOLVASK_JSON_KEY(CSA_PlatGameData, fix_note),
      TOLVASK_JSON_KEY(CSA_PlatGameData, res_url)};
  return kFields;
}

void CSA_PlatGameData::decode(const Json::Value& value) {
  // The base reads the table's members first and the list follows; without this call the upgrade,
  // cluster and address members would stay unread.
  JSONMessage::decode(value);
  decodeList(value, "res_list", f_res_list);
}

void CSA_PlatGameData::encode(Json::Value& value) const {
  // Mirrors decode: the table's members and then the list go into the same JSON object.
  JSONMessage::encode(value);
  encodeList(value, "res_list", f_res_list);
}

const std::vector<CSQ_PlatGameServer::Field>& CSQ_PlatGameServer::fields() {
  static const std::vector<Field> kFields = {
      TOLVASK_JSON_KEY(CSQ_PlatGameServer, game_id), TOLVASK_JSON_KEY(CSQ_PlatGameServer, cluster_id),
      TOLVASK_JSON_KEY(CSQ_PlatGameServer, uin), TOLVASK_JSON_KEY(CSQ_PlatGameServer, token)};
  return kFields;
}

void CSA_PlatGameServer::decode(const Json::Value& value) {
  // Servers are records, while the log-in servers are bare integers, hence the two different
  // helpers.
  decodeList(value, "servers", f_servers);
  decodeInts(value, "login_servers", f_login_servers);
}

void CSA_PlatGameServer::encode(Json::Value& value) const {
  encodeList(value, "servers", f_servers);
  // The key must stay the one decode reads; PlatformData::getSelectedServer depends on the order
  // of these ids.
  encodeValues(value, "login_servers", f_login_servers);
}

const std::vector<CSQ_PlatGameProduct::Field>& CSQ_PlatGameProduct::fields() {
  static const std::vector<Field> kFields = {TOLVASK_JSON_KEY(CSQ_PlatGameProduct, game_id),
                                             TOLVASK_JSON_KEY(CSQ_PlatGameProduct, cluster_id)};
  return kFields;
}

void CSA_PlatGameProduct::decode(const Json::Value& value) { decodeList(value, "products", f_products); }

void CSA_PlatGameProduct::encode(Json::Value& value) const { encodeList(value, "products", f_products); }

}  // namespace tolvask
