#pragma once

// The veteran in the demo world over loopback with its channel open and the first social sync in (Ally a
// friend), on the hub; the social screens' tests drive it through the touch router.
#include <gtest/gtest.h>

#include <string>

#include "base/NodeUtil.h"
#include "engine/input/TouchRouter.h"
#include "engine/layout/LayoutNames.h"
#include "net/WebSocketDelegate.h"
#include "runtime/ErrorDialog.h"
#include "social/FriendsModel.h"
#include "social/PlayerSearchHelper.h"
#include "social/SocialHandler.h"
#include "tests/classes/modes/VeteranWorld.h"
#include "tests/classes/net/ChannelFixture.h"

class SocialRoad : public VeteranWorld {
 protected:
  static constexpr std::int64_t kAlly = 90011;

  NetworkSwitch network;

  void SetUp() override {
    VeteranWorld::SetUp();
    User::Self()->zoneId = 1;
    SocialHandler::share();
    start(kSceneMainMenu);
    f.stepFrames(2);
    WebSocketDelegate* ws = WebSocketDelegate::share();
    ws->init(server->url("/zone/1"));
    ws->login(HttpHost::Host()->sessionId());
    ASSERT_TRUE(f.stepUntilReal([] { return FriendsModel::share()->isFriend(kAlly); }, 20, 0.001f)) << "the sync";
  }
  void TearDown() override {
    f.stepFor(1.0f);  // a scene change under way ends, so none is left half done for the next test
    PlayerSearchHelper::share()->setSearchKey("");  // a search's pages stay with the process-wide helper
    // A spinner still up at the end leaves the process-wide touch delivery off.
    gm->hideActivityIndicator();
    engine::TouchRouter::shared().setDelivery(true);
    WebSocketDelegate::share()->close();
    VeteranWorld::TearDown();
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
};
