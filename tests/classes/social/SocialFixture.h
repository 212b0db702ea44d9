#pragma once

#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <cstdint>
#include <string>

#include "data/SqliteEntity.h"
#include "social/FriendsModel.h"
#include "social/MessageModel.h"
#include "tests/support/TempDirs.h"

// The message store on a real "quenrill.db" in a temporary writable folder, for player 7 of zone 1, with its
// mutual friends listed. The store and the friend lists are emptied at the start and the end.
struct SocialStore : ::testing::Test {
  static constexpr std::int64_t kOwn = 7;

  testing_support::TempWritableDir writable;
  MessageModel* store = MessageModel::share();

  void SetUp() override {
    // The database is opened once a process, in the first test's writable folder: open it in this one's.
    SqliteEntity::share()->open();
    SqliteEntity::table()->init();
    SqliteEntity::imageTable()->init();
    SqliteEntity::setPlayerArea(1, kOwn);
    store->setOwnPlayerId(kOwn);
    FriendsModel::share()->reset(Json::Value(Json::arrayValue));
    store->unread();
    store->reset(Json::Value());
  }
  void TearDown() override {
    FriendsModel::share()->reset(Json::Value(Json::arrayValue));
    SqliteEntity::table()->clean(SqliteEntity::playerArea());
    store->unread();
    store->reset(Json::Value());
  }

  // A mutual friend of the player.
  static void befriend(std::int64_t id) {
    Json::Value row(Json::objectValue);
    row["player_id"] = Json::Int64(id);
    row["status"] = 3;
    row["name"] = "f" + std::to_string(id);
    row["level"] = 10;
    FriendsModel::share()->friends().add(row);
  }
  // A message row as the server sends it.
  static Json::Value row(std::int64_t id, std::int64_t from, int type, std::int64_t date,
                         const std::string& text = "hi", int fromStatus = 2) {
    Json::Value m(Json::objectValue);
    m["message_id"] = Json::Int64(id);
    m["from_id"] = Json::Int64(from);
    m["type"] = type;
    m["message_date"] = Json::Int64(date);
    m["text"] = text;
    m["from"]["player_id"] = Json::Int64(from);
    m["from"]["status"] = fromStatus;
    m["from"]["name"] = "p" + std::to_string(from);
    m["from"]["level"] = 9;
    return m;
  }
  static Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
    return v;
  }
  static Json::Value sync(std::initializer_list<Json::Value> messages) {
    Json::Value data(Json::objectValue);
    data["messages"] = Json::Value(Json::arrayValue);
    for (const Json::Value& m : messages) data["messages"].append(m);
    return data;
  }
};
