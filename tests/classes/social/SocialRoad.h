#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/NodeUtil.h"
#include "data/SqliteEntity.h"
#include "engine/input/TouchRouter.h"
#include "engine/layout/LayoutNames.h"
#include "net/HttpHost.h"
#include "net/WebSocketDelegate.h"
#include "runtime/ErrorDialog.h"
#include "social/FriendsModel.h"
#include "social/MessageModel.h"
#include "social/PlayerSearchHelper.h"
#include "social/SocialHandler.h"
#include "social/WorldChatHelper.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/classes/net/ChannelFixture.h"

// The veteran of the local server's demo world (a friend Ally with a message waiting, a request from Rival) on
// the hub, its channel open and its social sync done, driven through the touch router on the stepped clock.
class SocialRoad : public VeteranWorld {
 protected:
  static constexpr std::int64_t kAlly = 90011;
  static constexpr std::int64_t kRival = 90012;
  static constexpr std::int64_t kStranger = 90013;

  NetworkSwitch network;

  void SetUp() override {
    VeteranWorld::SetUp();
    User::Self()->zoneId = 1;
    forgetSocialModels();  // the wait for the sync below must see this test's sync
    SocialHandler::share();
    start(kSceneMainMenu);
    f.stepFrames(2);
    WebSocketDelegate* ws = WebSocketDelegate::share();
    ws->init(server->url("/zone/1"));
    ws->login(HttpHost::Host()->sessionId());
    ASSERT_TRUE(f.stepUntilReal([] { return FriendsModel::share()->isFriend(kAlly); }, 20, 0.001f)) << "the sync";
  }
  void TearDown() override {
    f.stepFor(1.0f);  // a scene change or fade under way ends, so none reaches into the next test
    // A spinner still up at the end leaves the process-wide touch delivery off.
    gm->hideActivityIndicator();
    engine::TouchRouter::shared().setDelivery(true);
    WebSocketDelegate::share()->close();
    forgetSocialModels();
    VeteranWorld::TearDown();
  }
  // The device's database is opened once a process, in the first test's writable folder: each test opens it
  // afresh in its own, and starts and ends with empty social models (a search's pages included).
  static void forgetSocialModels() {
    SqliteEntity::share()->open();
    SqliteEntity::table()->init();
    SqliteEntity::imageTable()->init();
    FriendsModel::share()->reset(Json::Value(Json::arrayValue));
    MessageModel::share()->unread();
    MessageModel::share()->reset(Json::Value());
    PlayerSearchHelper::share()->setSearchKey("");
    WorldChatHelper::share()->clear();
  }

  // The first visible node under root that the layout named so (member or selector), and of the tag when given.
  static engine::Node* named(engine::Node* root, const std::string& name, int tag = -2) {
    engine::Node* found = nullptr;
    if (root)
      forEachInTree(root, [&](engine::Node* n) {
        const engine::LayoutNames* names = engine::LayoutNames::of(n);
        if (!found && names && names->matches(name) && (tag == -2 || n->tag() == tag) && n->isVisibleInTree())
          found = n;
      });
    return found;
  }
  // After any spinner has gone: while one spins, touches go nowhere.
  void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(f.stepUntilReal([&] { return !gm->isIndicatorActived(); }, 20, 0.001f));
    touches.tapNode(node);
    f.stepFrames(2);
  }
  // Waits until every channel request is answered and its spinner gone.
  void settle() {
    ASSERT_TRUE(f.stepUntilReal(
        [&] { return WebSocketDelegate::share()->pendingCount() == 0 && !gm->isIndicatorActived(); }, 20, 0.001f));
    f.stepFrames(3);
  }
  static ErrorDialog* messageBox() { return findIn<ErrorDialog>(engine::Stage::shared().running()); }
  std::size_t sent(const char* type) const { return server->log().count(devserver::LogQuery::forSocket(type)); }
};
