#include "tests/classes/account/LoginWorld.h"

#include <json/json.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "account/ChannelHelperAndroid.h"
#include "account/LoginNames.h"
#include "account/LoginScene.h"
#include "app/GameLoaders.h"
#include "data/L10NPrototype.h"
#include "data/Singleton.h"
#include "engine/base/MainQueue.h"
#include "engine/scene/Stage.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "net/PlatformHelper.h"
#include "platform/JavaBridge.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/ContinueRewardLayer.h"

namespace {

namespace fs = std::filesystem;

fs::path dataDir() { return fs::path(VALEMOOR_SOURCE_DIR) / "devserver" / "data"; }

// Reads in binary mode, so the bytes stay as they are on disk. A file that can't be opened gives
// an empty string and no error.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A missing or malformed file fails the test with its path and the parser's message, but the test
// goes on with whatever value was read.
Json::Value readJson(const fs::path& file) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << file << ": " << errors;
  return value;
}

// Copies the name, so the queued task doesn't depend on the caller's pointer. Going through the
// main queue lets the Java call return before observers hear the answer.
void postLater(const char* notification) {
  std::string name = notification;
  engine::MainQueue::post([name] { engine::Notifier::shared().post(name); });
}

}  // namespace

// Each method is installed under its JNI signature: "()Z" takes nothing and returns a boolean,
// "()Ljava/lang/String;" returns a string. The lambdas capture this and read the fields when
// called, so a field changed later shows in the next answer.
JavaSideStandIn::JavaSideStandIn() {
  platform::JavaBridge& java = platform::JavaBridge::shared();
  const char* channel = ChannelHelperAndroid::kJavaClass;
  auto text = [](std::string s) { return platform::JavaValue(std::move(s)); };
  java.installStatic(kPlatformHelperClass, "isEnableNetwork", "()Z",
                     [this](const platform::JavaArgs&) { return platform::JavaValue(networkUp); });
  java.installStatic(kPlatformHelperClass, "getAppVersion", "()Ljava/lang/String;",
                     [text](const platform::JavaArgs&) { return text("1.2.3"); });
  java.installStatic(channel, "init", "()V", [this](const platform::JavaArgs&) {
    calls.push_back("init");
    // Set before the notification is posted, so an observer that asks didInit in reply gets true.
    initialised = true;
    postLater(login_notification::kPlatformInitDidFinish);
    return platform::JavaValue();
  });
  java.installStatic(channel, "didInit", "()Z",
                     [this](const platform::JavaArgs&) { return platform::JavaValue(initialised); });
  java.installStatic(channel, "login", "()V", [this](const platform::JavaArgs&) {
    calls.push_back("login");
    loggedIn = true;
    postLater(login_notification::kPlatformLogined);
    return platform::JavaValue();
  });
  java.installStatic(channel, "isLogined", "()Z",
                     [this](const platform::JavaArgs&) { return platform::JavaValue(loggedIn); });
  java.installStatic(channel, "supportSwitchAccount", "()Z",
                     [this](const platform::JavaArgs&) { return platform::JavaValue(supportsSwitchAccount); });
  java.installStatic(channel, "makeLoginPostData", "()Ljava/lang/String;",
                     [this, text](const platform::JavaArgs&) { return text(form); });
  java.installStatic(channel, "getUin", "()Ljava/lang/String;",
                     [this, text](const platform::JavaArgs&) { return text(uin); });
  java.installStatic(channel, "updateApp", "(Ljava/lang/String;)V", [this](const platform::JavaArgs& args) {
    // A missing or non-string argument gives null here, and the call is then recorded as
    // "updateApp " with nothing after the space.
    const std::string* url = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    calls.push_back("updateApp " + (url ? *url : std::string()));
    return platform::JavaValue();
  });
  java.installStatic(channel, "switchAccount", "()V", [this](const platform::JavaArgs&) {
    calls.push_back("switchAccount");
    return platform::JavaValue();
  });
}

// The installed lambdas hold this object's address, so both classes leave the bridge before the
// fields are destroyed.
JavaSideStandIn::~JavaSideStandIn() {
  platform::JavaBridge::shared().uninstallClass(ChannelHelperAndroid::kJavaClass);
  platform::JavaBridge::shared().uninstallClass(kPlatformHelperClass);
}

Json::Value LoginWorld::demoPlayer(const std::string& name) {
  return readJson(dataDir() / "players" / (name + ".json"));
}

devserver::WorldBuilder LoginWorld::demoWorld() {
  devserver::WorldBuilder builder;
  // The lambda is called on the spot and hands over the array [7].
  builder.server("clientIds", [] {
    Json::Value ids(Json::arrayValue);
    ids.append(7);
    return ids;
  }());
  builder.server("clusterId", 3);
  // Package files are registered by bare file name and subfolders are skipped, so the names must
  // be unique within this one folder.
  for (const auto& entry : fs::directory_iterator(dataDir() / "package"))
    if (entry.is_regular_file()) builder.packageFile(entry.path().filename().string(), readFile(entry.path()));
  fs::path tables = dataDir() / "zonetables" / "1";
  // versions.json decides which tables are served: each key names a <key>.json beside it and its
  // value is that table's version. A table without a key is left out, and a key without a file
  // fails in readJson.
  Json::Value versions = readJson(tables / "versions.json");
  for (const std::string& chart : versions.getMemberNames())
    builder.chart(1, chart, readJson(tables / (chart + ".json")), versions[chart].asString());
  builder.newRole(demoPlayer("new"));
  builder.player("demo", demoPlayer("demo"));
  // Read from disk a second time and lowered to level 1, so the "demo" player registered above
  // keeps its own level.
  Json::Value returning = demoPlayer("demo");
  returning["role"]["level"] = 1;
  builder.player("returning", returning);
  // The token has to be the uid followed by "-token", because enterAs builds its login form that
  // way.
  builder.channelAccount("demo", "demo-token", "demo");
  builder.channelAccount("returning", "returning-token", "returning");
  return builder;
}

LoginWorld::LoginWorld() = default;

LoginWorld::~LoginWorld() {
  // Ends as the application does: the package, HTTP and socket workers stop before the statics go.
  engine::App::shared().shutdown();
  // Stopped only after the client's workers have ended. The pointer is null in a test that never
  // started the server.
  if (server) server->stop();
}

void LoginWorld::SetUp() {
  engine::Files& files = engine::Files::shared();
  files.setResourceRoot(std::string(VALEMOOR_SOURCE_DIR) + "/Resources/");
  // The writable folder is among the search paths because startServer has the client configuration
  // written there and then loads it by bare file name.
  files.setSearchPaths({writable.path(), ""});
  game_loaders::registerStartupLoaders();
  // The texts come from the same package file that the demo world serves, and are loaded directly
  // so that localised strings resolve before anything is downloaded.
  rapidjson::Document texts;
  std::string localisation = readFile(dataDir() / "package" / "localization.json");
  texts.Parse(localisation.c_str());
  Singleton<L10NPrototype>::getSingleton()->loadFromJson(texts);
  // The recorder writes through a reference to phases, so it may only be called while this fixture
  // lives.
  GameEventManager::shared()->addListenner(new PhaseRecorder(phases));
  tolvask::TaskThreadTimer::init();
}

void LoginWorld::startServer() {
  // Later calls do nothing, which lets a test start the server early to add zones or faults and
  // then call startLogin. A change to dataFolder has to come before the first call.
  if (server) return;
  devserver::ServerOptions options = testing_support::LoopbackServer::builderOptions(world);
  if (!dataFolder.empty()) {
    // The built world is dropped, so that the data folder is the only source.
    options.world.reset();
    options.dataDir = dataFolder;
  }
  server = std::make_unique<testing_support::LoopbackServer>(options);
  ASSERT_TRUE(server->writeClientConfig(writable.path()));
  engine::AppConfig::shared().load("config.plist");
}

LoginScene* LoginWorld::startLogin() {
  startServer();
  // Without a transition, the single frame below is enough for the scene to be running when
  // screen() looks for it.
  GameManager::sharedGameManager()->runSceneWithID(kSceneLogin, kTransitionNone);
  frames.step();
  return screen();
}

bool LoginWorld::zoneShown() const { return screen() && screen()->serverSelectedLabel()->text() == zoneLabel; }

LoginScene* LoginWorld::untilZoneShown() {
  startLogin();
  EXPECT_TRUE(waitFor([&] { return zoneShown(); }));
  return screen();
}

void LoginWorld::enterAs(const std::string& uid, int scene) {
  // For "returning" the body becomes "uid=returning&token=returning-token", which matches the
  // account made in demoWorld.
  java.form = "uid=" + uid + "&token=" + uid + "-token";
  untilZoneShown();
  tapLogin();
  ASSERT_TRUE(enterScene(scene)) << "at scene " << sceneId();
}

LoginScene* LoginWorld::screen() const {
  engine::Scene* running = engine::Stage::shared().running();
  if (!running) return nullptr;
  // Only direct children are searched. Any other running scene gives null, so callers check the
  // result before using it.
  for (engine::Node* child : running->children())
    if (auto* login = dynamic_cast<LoginScene*>(child)) return login;
  return nullptr;
}

bool LoginWorld::waitFor(const std::function<bool()>& done) { return frames.stepUntilReal(done, 30); }

void LoginWorld::settle() {
  // Forty frames with 5 ms of sleep each last at least 200 ms of real time, which gives socket and
  // worker threads a chance to deliver.
  for (int i = 0; i < 40; ++i) {
    frames.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

namespace {

std::vector<ErrorDialog*> boxes() {
  std::vector<ErrorDialog*> found;
  engine::Scene* running = engine::Stage::shared().running();
  if (!running) return found;
  // Goes depth first and notes a box before its own descendants. The lambda is held in a
  // std::function so that it can call itself.
  std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
    for (engine::Node* child : node->children()) {
      if (auto* box = dynamic_cast<ErrorDialog*>(child)) found.push_back(box);
      walk(child);
    }
  };
  walk(running);
  return found;
}

}  // namespace

std::vector<std::string> LoginWorld::messages() const {
  std::vector<std::string> texts;
  for (ErrorDialog* box : boxes()) texts.push_back(box->message());
  return texts;
}

void LoginWorld::confirmMessages() {
  // boxes() has finished its walk before the first confirm runs, so a box that leaves the tree
  // doesn't disturb the iteration.
  for (ErrorDialog* box : boxes()) box->confirmClicked(nullptr, 32);
  frames.step();
}

void LoginWorld::tapLogin() {
  // Boxes still open are confirmed first, so that none of them stands in the way of the tap.
  confirmMessages();
  LoginScene* login = screen();
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(login->enterGameMenuItem()->isVisible()) << "the log-in button shows";
  touches.tapNode(login->enterGameMenuItem());
}

ContinueRewardLayer* LoginWorld::reward() const {
  LoginScene* login = screen();
  if (!login) return nullptr;
  for (engine::Node* child : login->children())
    if (auto* layer = dynamic_cast<ContinueRewardLayer*>(child)) return layer;
  return nullptr;
}

// The first wait ends at the scene or at the reward, whichever comes first; neither in time gives
// false. A reward is confirmed and the wait starts over with its own limit, so the call may take
// up to two full waits.
bool LoginWorld::enterScene(int id) {
  if (!waitFor([&] { return sceneId() == id || reward(); })) return false;
  if (ContinueRewardLayer* layer = reward()) layer->confirmClicked(nullptr, 32);
  return waitForScene(id);
}

int LoginWorld::sceneId() const {
  engine::Scene* running = engine::Stage::shared().running();
  return running ? running->tag() : -1;
}

bool LoginWorld::waitForScene(int id) {
  // The stage's running scene and the manager's record must agree; going by one alone could report
  // the scene while the switch is still under way.
  return waitFor([&] { return sceneId() == id && GameManager::sharedGameManager()->getCurrentSceneId() == id; });
}

std::size_t LoginWorld::socketCount(const std::string& type) {
  // Needs a started server, and counts over the server's whole log, not since the last call.
  return server->log().count(devserver::LogQuery::forSocket(type));
}

std::size_t LoginWorld::pathCount(const std::string& path) {
  return server->log().count(devserver::LogQuery::forPath(path));
}

std::vector<std::string> LoginWorld::takePhases() {
  std::vector<std::string> taken;
  // The swap empties phases in place, so the recorder's reference stays valid and the next call
  // returns only later phases.
  taken.swap(phases);
  return taken;
}
