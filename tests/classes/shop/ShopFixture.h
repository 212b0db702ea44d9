/*
 * Gives the shop's screen tests a known zone and player on top of ManagerFixture, with helpers to
 * prepare input and read results. A test names a channel, adds table rows and scripts replies,
 * opens a screen, then looks up its nodes or reads the request bodies sent. The tables, the user,
 * the host and the Java bridge are shared by the whole process, so TearDown has to undo whatever
 * the helpers put there.
 */
#pragma once

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "account/ChannelHelperAndroid.h"
#include "data/DBTableBase.h"
#include "data/PayPrototype.h"
#include "data/StorePrototype.h"
#include "data/VipPrototype.h"
#include "data/VipTaskPrototype.h"
#include "data/WorldParPrototype.h"
#include "net/HttpHost.h"
#include "platform/JavaBridge.h"
#include "tests/classes/runtime/ManagerFixture.h"
#include "tests/classes/shop/ShopNodes.h"

// The shop's screens on the test configuration: a zone at http://zone.test with session S, a player of zone 1,
// the channel the test names, and static rows the test adds; everything it fills is emptied again at the end.
struct ShopFixture : ManagerFixture {
  void SetUp() override {
    ManagerFixture::SetUp();
    HttpHost::Host()->setBaseAddress("http://zone.test");
    HttpHost::Host()->setSessionId("S");
    // Clearing comes before the zone and role are set, as it would wipe them otherwise.
    User::Self()->clear();
    User::Self()->zoneId = 1;
    User::Self()->roleId = 10002;
  }
  void TearDown() override {
    // The class, name and signature must match those used in channel(), because together they
    // identify the installed method.
    platform::JavaBridge::shared().uninstallMethod(ChannelHelperAndroid::kJavaClass, "channelFlag",
                                                   "()Ljava/lang/String;");
    DBTableBase<PayPrototype, int>::clear();
    DBTableBase<StorePrototype, int>::clear();
    DBTableBase<VipPrototype, int>::clear();
    DBTableBase<VipTaskPrototype, int>::clear();
    // The world parameters are one shared object, not a table, so they are reset by assigning a
    // default one.
    WorldParPrototype::shared() = WorldParPrototype();
    User::Self()->clear();
    HttpHost::Host()->reset();
  }

  // The flag is captured by value, because the handler is called long after the caller's string
  // may be gone.
  static void channel(const std::string& flag) {
    platform::JavaBridge::shared().installStatic(
        ChannelHelperAndroid::kJavaClass, "channelFlag", "()Ljava/lang/String;",
        [flag](const platform::JavaArgs&) { return platform::JavaValue(flag); });
  }
  // Adds a pay row under its id and returns it for comparison. The id also makes the product ids,
  // so offer(7, 1, 2) gives "ios.7" and "google.7" at the default price of 6 for 60 coins.
  static PayPrototype offer(int id, int type, int seat, int money = 6, float discount = 1.0f, int coin = 60) {
    PayPrototype row;
    row.id = id;
    row.type = type;
    row.seat = seat;
    row.money = money;
    row.discount = discount;
    row.coin = coin;
    row.present = 5;
    row.product_ID_IOS = "ios." + std::to_string(id);
    row.product_ID_google = "google." + std::to_string(id);
    DBTableBase<PayPrototype, int>::addData(id, row);
    return row;
  }
  // The level serves as both the table key and the row's own field, which keeps the two in step.
  static void vipLevel(int level, int recharge, std::map<int, int> saleLimit = {}) {
    VipPrototype row;
    row.viplevel = level;
    row.recharge = recharge;
    row.saleLimit = std::move(saleLimit);
    DBTableBase<VipPrototype, int>::addData(level, row);
  }

  static engine::Node* named(engine::Node* root, const std::string& name) { return shop_nodes::named(root, name); }
  static std::string text(engine::Node* node) { return shop_nodes::text(node); }
  static bool shown(engine::Node* node) { return shop_nodes::shown(node); }
  template <class T>
  static std::vector<T*> allIn(engine::Node* root) {
    return shop_nodes::allIn<T>(root);
  }
  static std::vector<std::string> messages() { return shop_nodes::messages(); }
  static std::vector<std::string> hints() { return shop_nodes::hints(); }
  // Collects matching bodies in the order the requests were sent. The match is a substring of the
  // URL, so a session query behind the servlet does no harm, but a shortened name would also catch
  // longer servlets.
  std::vector<std::string> bodies(const std::string& servlet) const {
    std::vector<std::string> out;
    for (const auto& request : http->requests())
      if (request.url.find("/" + servlet) != std::string::npos)
        out.emplace_back(request.body.begin(), request.body.end());
    return out;
  }
  // Answers POST requests only, and the address has to agree with the base address set in SetUp.
  void reply(const std::string& servlet, std::string body) {
    testing_support::FakeHttp::Reply r;
    r.body = std::move(body);
    http->script(engine::HttpMethod::Post, "http://zone.test/" + servlet, r);
  }
  template <class T>
  static T* onStage() {
    return shop_nodes::onStage<T>();
  }
};
