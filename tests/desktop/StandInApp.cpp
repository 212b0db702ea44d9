/*
 * Plays the app's part in the host's tests, driven by a timer, channel notifications and HTTP
 * answers. onLaunched runs the logo, whose timer reads the login layout; the reader gets the
 * screen from the registered builder, binds its nodes and taps, and the screen then lays text
 * fields over the bound boxes. On entering, the screen starts to listen and calls the channel, and
 * each later step begins in the callback of the one before. Taps and the login form are written to
 * the shared record, which is emptied between tests.
 */
#include "tests/desktop/StandInApp.h"

#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutReader.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Notifier.h"
#include "platform/JavaBridge.h"
#include "tests/support/Takedown.h"

namespace desktop_test {
namespace {

const char* const kChannel = "com/corvalt/valemoor/ChannelHelper";

// Lets the layout reader make a StandInLogin when a layout names that class. onLaunched registers
// it under the same name.
class StandInLoginBuilder : public engine::LayerBuilder {
 public:
  engine::Node* createNode() override { return StandInLogin::create(); }
};

// Adds no behaviour to InputLayer. Its use is a type of its own, by which the dialog can be told
// from a plain layer; the logo and hub below work the same way.
class StandInDialog : public engine::InputLayer {
 public:
  static StandInDialog* create() { return engine::makeAutoreleased<StandInDialog>(); }
};

class StandInLogo : public engine::InputLayer {
 public:
  static StandInLogo* create() { return engine::makeAutoreleased<StandInLogo>(); }
};

class StandInHub : public engine::InputLayer {
 public:
  static StandInHub* create() { return engine::makeAutoreleased<StandInHub>(); }
};

// The scene's id travels as its tag. A null screen gives a scene that has its id but no child.
engine::Scene* sceneWith(int id, engine::Node* screen) {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(id);
  if (screen) scene->addChild(screen);
  return scene;
}

// Read from the configuration at each call, so it gives the host only after onLaunched has loaded
// config.plist.
std::string server() { return engine::AppConfig::shared().getString("host"); }

}  // namespace

// The static is built on the first call, so the record can be used while other globals are still
// being set up. Callers share one object and must not keep old values across tests.
StandInRecord& record() {
  static StandInRecord r;
  return r;
}

namespace {
// Each test sees afresh.
const bool kTakedown =
    (testing_support::addTakedown(testing_support::TakedownLayer::Program, [] { record() = {}; }), true);
}  // namespace

// The socket was opened with this screen as its listener, so it is closed before the screen goes.
// It is null if initialisation never finished.
StandInLogin::~StandInLogin() {
  if (_socket) _socket->close();
}

// The return value tells the caller whether the name was taken. A _stateLabel that is not a text
// label still counts as taken but leaves the pointer null, which is why onInitFinished checks it.
bool StandInLogin::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target != this) return false;
  if (name == "_stateLabel")
    _stateLabel = dynamic_cast<engine::TextLabel*>(node);
  else if (name == "_accountBox")
    _accountBox = node;
  else if (name == "_passwordBox")
    _passwordBox = node;
  else
    return false;
  return true;
}

engine::ActionBinder::TapHandler StandInLogin::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != this || name != "loginClicked") return {};
  // The fields are read when the tap comes, not when the handler is bound: they are made later, in
  // onLayoutLoaded. Without a field the record gets an empty text.
  return [this](engine::Node*) {
    ++record().loginTaps;
    record().accountText = _account ? _account->text() : "";
    record().passwordText = _password ? _password->text() : "";
    // "()V" is the JNI signature for no arguments and no result. The login therefore goes on in
    // onLogined, once the notification arrives.
    platform::JavaBridge::shared().callStatic(kChannel, "login", "()V");
  };
}

// Copies the placeholder's size and position, so the layout still decides where the field goes. A
// box missing from the layout gives null instead of a field.
engine::TextField* StandInLogin::fieldOver(engine::Node* placeholder, bool password) {
  if (!placeholder) return nullptr;
  engine::TextField* field = engine::TextField::create(placeholder->contentSize(), nullptr);
  field->setPosition(placeholder->position());
  if (password) field->setInputFlag(engine::InputFlag::Password);
  addChild(field);
  return field;
}

// The boxes must be bound by now, since the fields take their size and place from them.
void StandInLogin::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  _account = fieldOver(_accountBox, false);
  _password = fieldOver(_passwordBox, true);
}

// Both observers are registered before init is called. A channel that answered during the call
// would otherwise go unheard, and the screen would stay at its start.
void StandInLogin::onEnter() {
  InputLayer::onEnter();
  engine::Notifier::shared().observe(this, "onPlatformInitDidFinish",
                                     [this](engine::RefCounted*) { onInitFinished(); });
  engine::Notifier::shared().observe(this, "onPlatformLogined", [this](engine::RefCounted*) { onLogined(); });
  platform::JavaBridge::shared().callStatic(kChannel, "init", "()V");
}

void StandInLogin::onExit() {
  // The observers hold this screen's pointer, so they must not outlast its time on the stage.
  engine::Notifier::shared().removeAll(this);
  InputLayer::onExit();
}

void StandInLogin::post(const std::string& path, const std::string& body, std::function<void(int code)> then) {
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(server() + path);
  // The body picks the method: an empty one sends a GET, any other a POST.
  call->setMethod(body.empty() ? engine::HttpMethod::Get : engine::HttpMethod::Post);
  call->setBody(body);
  // The lambda holds its own copy of then, because the answer comes after post has returned and
  // its arguments are gone.
  call->setCallback(this, [then](engine::HttpService*, const engine::HttpResult& result) { then(result.code()); });
  engine::HttpService::shared().send(call);
}

void StandInLogin::onInitFinished() {
  if (_stateLabel) _stateLabel->setText("fetching zones");
  // The status code is ignored, so the dialog and the socket follow whatever the server answers.
  post("/gate/GetResourceServlet", "chartName=server_list", [this](int) {
    StandInDialog* dialog = StandInDialog::create();
    dialog->addChild(engine::TextLabel::create("Zone list ready", "Helvetica", 20));
    addChild(dialog, 10);
    _socket = engine::WsClient::create();
    std::string url = server();
    _socket->open("ws" + url.substr(url.find("://")) + "/socket", this);
  });
  // Sent without waiting for the zone list, so the two answers may come in either order. Nothing
  // depends on this one.
  post("/zone/1/CheckLoginServlet?gsessionId=s3cr3tSession", "", [](int) {});
}

// The first message can go out only once the socket is open. It carries the same session value as
// the check request, under a different key.
void StandInLogin::onOpen(engine::WsClient* client) {
  client->sendText(R"({"type":"CSQ_Init","id":1,"data":{"session_id":"s3cr3tSession"}})");
}

void StandInLogin::onLogined() {
  platform::JavaResult form =
      platform::JavaBridge::shared().callStatic(kChannel, "makeLoginPostData", "()Ljava/lang/String;");
  // The form is recorded before it is posted, so a test can read it even if the zone login fails.
  record().loginForm = form.asString();
  post("/zone/1/PlatLoginServlet", record().loginForm, [](int code) {
    // Only status 200 leads to the hub; with any other code the login screen stays.
    if (code == 200) engine::Stage::shared().replace(sceneWith(2, StandInHub::create()));
  });
}

// The order matters: requests need the host from the configuration, and the builder must be
// registered before the timer reads the layout that names it.
void StandInApp::onLaunched() {
  engine::AppConfig::shared().load("config.plist");
  engine::BuilderRegistry::shared().add("StandInLogin", engine::NodeBuilder::make<StandInLoginBuilder>());
  engine::Scene* logo = sceneWith(18, StandInLogo::create());
  logo->after("next", 1.0f, [](float) {
    engine::LayoutReader reader;
    engine::Node* screen = reader.read("CCB/StandInLogin");
    engine::Stage::shared().replace(sceneWith(1, screen));
  });
  engine::Stage::shared().runFirst(logo);
}

}  // namespace desktop_test
