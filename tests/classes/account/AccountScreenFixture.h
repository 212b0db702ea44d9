#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "engine/scene/Stage.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLabel.h"
#include "platform/JavaBridge.h"
#include "platform/JavaValue.h"
#include "runtime/ErrorDialog.h"
#include "tests/classes/runtime/GameLayoutFixture.h"
#include "tests/support/TouchInjector.h"

// The application's Java channel class answering as a test says; what was called is read from the bridge.
struct JavaChannel {
  static constexpr const char* kClass = "com/corvalt/valemoor/ChannelHelper";

  JavaChannel() {
    for (const char* m : {"switchAccount", "enterUserCenter", "logout"}) answer(m, "()V", platform::JavaValue());
  }
  ~JavaChannel() { platform::JavaBridge::shared().uninstallClass(kClass); }
  void answer(const char* method, const char* signature, platform::JavaValue value) {
    platform::JavaBridge::shared().installStatic(kClass, method, signature,
                                                 [value](const platform::JavaArgs&) { return value; });
  }
  void flag(const std::string& channel) { answer("channelFlag", "()Ljava/lang/String;", channel); }
  void info(const std::string& json) { answer("getInfo", "()Ljava/lang/String;", json); }
  void supports(bool userCenter, bool logout) {
    answer("supportUserCenter", "()Z", userCenter);
    answer("supportLogout", "()Z", logout);
  }
  // How often the channel method ran.
  static int count(const std::string& method) {
    int n = 0;
    for (const auto& call : platform::JavaBridge::shared().calls())
      n += call.classPath == kClass && call.method == method;
    return n;
  }
};

// The packaged layouts with the name table's folder searched too, the texts the account screens show, a
// running scene and the touch harness.
struct AccountScreenFixture : GameLayoutFixture {
  void SetUp() override {
    GameLayoutFixture::SetUp();
    engine::Files::shared().setSearchPaths({writable.path(), "", "Json"});
    loadTexts({{"msg_11", "Bind an address?"},
               {"msg_13", "bad address"},
               {"msg_14", "too short"},
               {"msg_15", "too long"},
               {"msg_16", "not the same"},
               {"msg_17", "old one missing"},
               {"error12", "name too short"},
               {"error13", "name too long"},
               {"msg_29", "Gift code"},
               {"msg_31", "User centre"},
               {"msg_33", "Forum"},
               {"msg_34", "Notices"},
               {"msg_35", "Log out"}});
  }

  // Displays a dialog shown on the scene (or already added elsewhere) and lets its opening run.
  void settle() { f.stepFor(0.5f); }
  // Starts editing with a tap, as the player does, then types.
  void type(engine::TextField* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    touches.tapNode(box);
    box->typeText(text);
  }
  // Taps the node at the tag path below root.
  void tap(engine::Node* root, std::initializer_list<int> path) {
    engine::Node* node = nodeByTagPath(root, path);
    ASSERT_NE(node, nullptr);
    touches.tapNode(node);
  }
  // The message box on the running scene, if one shows.
  static ErrorDialog* messageBox() {
    engine::Scene* running = engine::Stage::shared().running();
    for (engine::Node* child : running ? running->children() : std::vector<engine::Node*>())
      if (auto* box = dynamic_cast<ErrorDialog*>(child)) return box;
    return nullptr;
  }
  static std::string textOf(engine::Node* label) {
    auto* text = dynamic_cast<engine::TextLabel*>(label);
    return text ? text->text() : "<no label>";
  }

  testing_support::TouchInjector touches;
};
