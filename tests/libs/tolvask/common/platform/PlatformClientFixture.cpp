/*
 * Connects the platform client to a local server and lets tests wait for its asynchronous replies.
 * Setup runs in a fixed order: server handlers, configuration, packet security, codec and timer,
 * then the client and its delegate. Waiting steps frames instead of sleeping, because replies
 * reach the delegate as frames run.
 */
#include "tests/libs/tolvask/common/platform/PlatformClientFixture.h"

#include "libs/tolvask/common/platform/PlatformPacketsCodec.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "libs/tolvask/common/utils/PacketSecurity.h"
#include "tests/libs/tolvask/common/TestConfig.h"

namespace tolvask_testing {

// A null resource or body is recorded as empty text; the explicit length keeps any zero bytes in
// the body.
void RecordingDelegate::onLoadGameResource(int c, std::string m, tolvask::PlatClusterResource* r, const char* body,
                                           std::size_t length) {
  resourcePath = r ? tolvask::JSONObject::readString(r->f_path) : std::string();
  add("resource", c, m, body ? std::string(body, length) : std::string());
}

PlatformClientTest::PlatformClientTest() { start(nullptr); }

PlatformClientTest::PlatformClientTest(const std::string& configuredKey) { start(&configuredKey); }

// A null pointer selects the server's own key, while a pointer to an empty string leaves the key
// out of the configuration.
void PlatformClientTest::start(const std::string* configuredKey) {
  platform.install(server.server());
  std::string key = configuredKey ? *configuredKey : platform.publicKeyPem();
  std::map<std::string, std::string> config;
  if (!key.empty()) config[tolvask::PacketSecurity::kConfigKey] = key;
  loadTestConfig(dir.path(), config);
  tolvask::PacketSecurity::init();
  tolvask::platform_packets_codec::init();
  tolvask::TaskThreadTimer::init();
  sdk()->_init("apple", server.url(devserver::PlatformServer::kPath), 1001, 3, "1.0.0");
  sdk()->setDelegate(&delegate);
}

// The client is shared and outlives this fixture, so it must drop its pointer before the delegate
// member is destroyed.
PlatformClientTest::~PlatformClientTest() { sdk()->setDelegate(nullptr); }

// The count is a total since the fixture began, not a number of new calls. The reference points
// into the calls vector, so a later call can invalidate it.
const RecordingDelegate::Call& PlatformClientTest::waitForCall(std::size_t count, float maxRealSeconds) {
  static const RecordingDelegate::Call kNone{"none", 0, "", ""};
  if (!frames.stepUntilReal([&] { return delegate.calls.size() >= count; }, maxRealSeconds)) return kNone;
  // One more delivery cycle, so that a second, unexpected call would show.
  frames.stepFor(0.5f);
  EXPECT_EQ(delegate.calls.size(), count);
  return delegate.calls[count - 1];
}

std::size_t PlatformClientTest::platformRequests() {
  return server.log().count(devserver::LogQuery::forPath(devserver::PlatformServer::kPath));
}

bool PlatformClientTest::loginAs(const std::string& email, const std::string& password) {
  platform.addAccount(email, password);
  std::size_t before = delegate.calls.size();
  if (!tolvask::PlatformSdk::userLogin("", email, "", password)) return false;
  // A wait that times out also returns code 0, so hasLogin is needed to tell it from success.
  return waitForCall(before + 1).code == 0 && tolvask::PlatformSdk::hasLogin();
}

}  // namespace tolvask_testing
