/*
 * Tests the exports through which Java reads the zone, cluster and channel login data and asks for
 * the login scene. Java calls from its own thread, so the getters answer from copies that are
 * refreshed on the main thread with a frame. The scene change works in the other direction: the
 * request waits until the next frame runs it on the main thread. The fixture sets up the stage,
 * the game manager and the scene factory that this needs.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "app/SceneCatalog.h"
#include "data/User.h"
#include "engine/base/MainQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "net/HttpHost.h"
#include "platform/FakeJniEnv.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SceneIds.h"
#include "tests/support/FrameStepper.h"

using platform::FakeJniEnv;
using testing_support::FrameStepper;

extern "C" {
void Java_com_corvalt_sharedlibs_NativeHelper_returnToLoginScene(JNIEnv*, jclass);
jstring Java_com_corvalt_sharedlibs_NativeHelper_getZoneId(JNIEnv*, jclass);
jstring Java_com_corvalt_sharedlibs_NativeHelper_getClusterId(JNIEnv*, jclass);
jstring Java_com_corvalt_sharedlibs_NativeHelper_getChannelUserId(JNIEnv*, jclass);
jstring Java_com_corvalt_sharedlibs_NativeHelper_getChannelToken(JNIEnv*, jclass);
}

namespace {

// The four getters as a Java thread sees them, in order: zone, cluster, channel user, channel token.
std::vector<std::string> readFromJavaThread(FakeJniEnv& fake) {
  std::vector<std::string> seen;
  // All strings are created and read on this thread. The entries of a braced list are evaluated
  // from left to right, so the getters run in the order written.
  std::thread java([&] {
    JNIEnv* env = fake.env();
    for (jstring s : {Java_com_corvalt_sharedlibs_NativeHelper_getZoneId(env, nullptr),
                      Java_com_corvalt_sharedlibs_NativeHelper_getClusterId(env, nullptr),
                      Java_com_corvalt_sharedlibs_NativeHelper_getChannelUserId(env, nullptr),
                      Java_com_corvalt_sharedlibs_NativeHelper_getChannelToken(env, nullptr)})
      seen.push_back(fake.bytesOf(s));
  });
  // The thread writes to the local vector, so it must be finished before the vector is returned.
  java.join();
  return seen;
}

struct NativeHelperExports : ::testing::Test {
  void SetUp() override {
    engine::MainQueue::markMainThread();
    // A plain scene goes on the stage first, so the return to login has something to replace and
    // the test can tell the two scenes apart.
    engine::Stage::shared().runFirst(engine::Scene::create());
    frames.step();
    GameManager::sharedGameManager();  // starts the copies' refresh
    GameManager::setSceneFactory(&SceneCatalog::create);
  }
  // The factory is held statically, so it is taken out again for the tests that follow.
  void TearDown() override { GameManager::setSceneFactory(nullptr); }
  FrameStepper frames;
  FakeJniEnv fake;
};

}  // namespace

TEST_F(NativeHelperExports, GettersGiveTheDefaultsBeforeAnyZone) {
  // Unset numbers come back as "0" and unset texts as empty strings, not as null.
  EXPECT_EQ(readFromJavaThread(fake), (std::vector<std::string>{"0", "0", "", ""}));
}

TEST_F(NativeHelperExports, GettersFromAJavaThreadSeeWhatTheMainThreadSetByTheNextFrame) {
  User::Self()->zoneId = 3;
  // The cluster id is asked for through a replaceable function, here one that gives 12, which Java
  // sees as "12".
  RuntimeLinks::shared().clusterId = [] { return 12LL; };
  HttpHost::Host()->setChannelUserId("uid-7");
  HttpHost::Host()->setChannelToken("ch-token");
  // The values above are set in their sources; this frame brings them into the copies the getters
  // read.
  frames.step();
  EXPECT_EQ(readFromJavaThread(fake), (std::vector<std::string>{"3", "12", "uid-7", "ch-token"}));
  // The links are shared by the process, so the function must not stay behind for other tests.
  RuntimeLinks::shared().clusterId = nullptr;
}

TEST_F(NativeHelperExports, ReturnToLoginFromAJavaThreadRunsOnTheMainThreadAtTheNextFrame) {
  std::thread java([&] { Java_com_corvalt_sharedlibs_NativeHelper_returnToLoginScene(fake.env(), nullptr); });
  java.join();
  // The thread has been joined, so the export has returned, and the old scene is still on top.
  EXPECT_NE(engine::Stage::shared().top()->tag(), kSceneLogin) << "nothing happens during the call";
  frames.step();
  EXPECT_EQ(engine::Stage::shared().top()->tag(), kSceneLogin);
}
