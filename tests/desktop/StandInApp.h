#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/net/WsClient.h"
#include "engine/net/WsListener.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLabel.h"

// A small stand-in for the game's start-up and login road, enough for the host to drive: a logo scene (18)
// gives way after a second to a login screen (1) read from a layout. The screen asks the channel to
// initialise; then it fetches a zone list and a session check over HTTP, opens the socket and shows a
// dialog. Its log-in tap logs in through the channel, posts the channel's zone login form, and the answer
// takes it to the hub (2).
namespace desktop_test {

// What the stand-in saw, for the tests to read.
struct StandInRecord {
  std::string accountText;
  std::string passwordText;
  std::string loginForm;
  int loginTaps = 0;
};
StandInRecord& record();

class StandInLogin : public engine::InputLayer,
                     public engine::MemberBinder,
                     public engine::ActionBinder,
                     public engine::LayoutLoaded,
                     public engine::WsListener {
 public:
  static StandInLogin* create() { return engine::makeAutoreleased<StandInLogin>(); }
  ~StandInLogin() override;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onEnter() override;
  void onExit() override;

  void onOpen(engine::WsClient* client) override;
  void onMessage(engine::WsClient*, const std::vector<std::uint8_t>&, bool) override {}
  void onClose(engine::WsClient*) override {}
  void onError(engine::WsClient*, engine::WsError) override {}

 private:
  void onInitFinished();
  void onLogined();
  void post(const std::string& path, const std::string& body, std::function<void(int code)> then);
  engine::TextField* fieldOver(engine::Node* placeholder, bool password);

  engine::TextLabel* _stateLabel = nullptr;
  engine::Node* _accountBox = nullptr;
  engine::Node* _passwordBox = nullptr;
  engine::TextField* _account = nullptr;  // children: retained by the tree
  engine::TextField* _password = nullptr;
  engine::Retained<engine::WsClient> _socket;
};

// The application delegate of the stand-in: registers the screen's builder and runs the logo scene.
class StandInApp : public engine::AppLifecycle {
 public:
  void onLaunched() override;
  void onEnteredBackground() override {}
  void onEnteringForeground() override {}
};

}  // namespace desktop_test
