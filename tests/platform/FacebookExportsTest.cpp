// The Facebook bridge against the activity's stand-in: the calls into the activity, and the six natives answering
// from the stand-in's Java thread, handed to the main thread.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainQueue.h"
#include "jni/FacebookExports.h"
#include "platform/FacebookStandIn.h"
#include "platform/FakeJniEnv.h"
#include "platform/JavaBridge.h"
#include "platform/JavaNatives.h"
#include "social/FacebookController.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using platform::FacebookStandIn;
using platform::FakeJniEnv;
using platform::StandInReply;

extern "C" {
// Declared by hand so that a test can call the native directly with a list of its own making. The
// C linkage is needed for the name to match the exported function.
void Java_com_corvalt_valemoor_MainActivity_friendDetails(JNIEnv*, jobject, jobject, jboolean);
}

namespace {

struct FacebookExports : ::testing::Test {
  void SetUp() override {
    engine::MainQueue::markMainThread();
    // The controller is a singleton, so callbacks and the login flag of an earlier test would
    // otherwise still be there.
    FacebookController::GetInstance()->reset();
    // The controller reaches the activity through this static method. Without it no instance
    // method can be called, which the last test relies on.
    platform::JavaBridge::shared().installStatic(
        FacebookStandIn::kActivityClass, "getJavaActivity", "()Ljava/lang/Object;", [](const platform::JavaArgs&) {
          return platform::JavaValue(std::make_shared<platform::JavaInstance>(FacebookStandIn::kActivityClass));
        });
    platform::JavaNatives::shared().registerNatives(FacebookStandIn::kActivityClass, jniglue::facebookNatives());
  }
  void TearDown() override {
    // The bridge, the natives table, the controller and the main queue belong to the whole
    // process, so everything SetUp and the test put there is taken out again.
    facebook.uninstall();
    platform::JavaNatives::shared().unregisterNatives(FacebookStandIn::kActivityClass);
    platform::JavaBridge::shared().uninstallClass(FacebookStandIn::kActivityClass);
    FacebookController::GetInstance()->reset();
    // Drops work that was queued but never run, whose callbacks may refer to locals of the
    // finished test.
    engine::MainQueue::clear();
  }
  // Lets every answer reach its native, then the main thread run it.
  void answer() {
    facebook.waitIdle();
    frames.stepFrames(2);
  }

  static FacebookStandIn::Script script() {
    FacebookStandIn::Script s;
    // The second friend has no picture, which shows that an empty field keeps its place in the
    // result.
    s.friends = {{"t1", "Aster", "http://pics/a.png"}, {"t2", "Brin", ""}};
    s.info = "http://pics/me.png";
    return s;
  }
  testing_support::FrameStepper frames;
  testing_support::LogCapture logs;
  FacebookStandIn facebook{script()};
  FacebookController* controller = FacebookController::GetInstance();
};

}  // namespace

TEST(FacebookTokens, AreJoinedByCommasInTheirOrder) {
  struct Case {
    std::vector<FBFriendResult> friends;
    const char* joined;
  } cases[] = {{{}, ""}, {{{"a", "A", ""}}, "a"}, {{{"a", "A", ""}, {"b", "B", ""}, {"c", "C", ""}}, "a,b,c"}};
  for (const Case& c : cases) EXPECT_EQ(FacebookController::joinTokens(c.friends), c.joined);
}

TEST_F(FacebookExports, AnswersFromTheJavaThreadRunOnTheMainThreadOnTheNextFrame) {
  facebook.install();
  std::vector<std::string> heard;
  controller->FetchFriendDetails([&](bool ok, std::vector<FBFriendResult> friends) {
    EXPECT_TRUE(engine::MainQueue::isMainThread());
    heard.push_back(std::string(ok ? "ok" : "failed") + " " + std::to_string(friends.size()));
    for (const FBFriendResult& f : friends) heard.push_back(f.token + "/" + f.name + "/" + f.picture);
  });
  controller->GetTorvikInformation([&](bool ok, std::string info, std::string second) {
    EXPECT_TRUE(engine::MainQueue::isMainThread());
    heard.push_back(std::string(ok ? "ok " : "failed ") + info + "|" + second);
  });
  facebook.waitIdle();
  EXPECT_TRUE(heard.empty()) << "never on the Java thread";
  frames.stepFrames(2);
  // The second text of the information callback stays empty here, so nothing follows the bar in
  // the last line.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"ok 2", "t1/Aster/http://pics/a.png", "t2/Brin/", "ok http://pics/me.png|"}));
}

TEST_F(FacebookExports, TheLoginFlagFollowsTheLastLoginResultOnly) {
  facebook.install();
  EXPECT_FALSE(controller->IsLoggedIn());
  int runs = 0;
  controller->LogIn([&](bool) { ++runs; });
  answer();
  EXPECT_TRUE(controller->IsLoggedIn());
  EXPECT_EQ(runs, 1);
  facebook.setReply("facebook_login", StandInReply::Fail);
  controller->LogIn([&](bool ok) { EXPECT_FALSE(ok); });
  answer();
  // A failed login clears the flag that the earlier success had set.
  EXPECT_FALSE(controller->IsLoggedIn());
}

TEST_F(FacebookExports, TwoLoginsBeforeAnyAnswerBothAnswerTheSecond) {
  facebook.install();
  int first = 0, second = 0;
  controller->LogIn([&](bool) { ++first; });
  // The controller keeps one login callback, so this call replaces the first. It is not used up by
  // an answer either: two answers arrive and both run the second callback.
  controller->LogIn([&](bool) { ++second; });
  answer();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
}

TEST_F(FacebookExports, AnInviteSendsTheJoinedTokens) {
  facebook.install();
  bool ok = false;
  controller->SendRequestInvite({{"t1", "Aster", ""}, {"t2", "Brin", ""}}, [&](bool done) { ok = done; });
  answer();
  EXPECT_TRUE(ok);
  EXPECT_EQ(facebook.invites(), (std::vector<std::string>{"t1,t2"}));
}

TEST_F(FacebookExports, AFailedFriendListStillAnswersEmpty) {
  facebook.setReply("facebook_friendDetails", StandInReply::Fail);
  facebook.install();
  std::vector<std::string> heard;
  controller->FetchFriendDetails([&](bool ok, std::vector<FBFriendResult> friends) {
    heard.push_back(std::string(ok ? "ok " : "failed ") + std::to_string(friends.size()));
  });
  answer();
  // The callback still runs on failure, with false and an empty list, so a caller waiting for it
  // is not left hanging.
  EXPECT_EQ(heard, (std::vector<std::string>{"failed 0"}));
}

TEST_F(FacebookExports, AFriendOfAnotherShapeIsSkippedAndItsJavaErrorCleared) {
  std::vector<FBFriendResult> got;
  controller->FetchFriendDetails([&](bool, std::vector<FBFriendResult> friends) { got = std::move(friends); });
  FakeJniEnv fake;
  // The native is called from a second thread, as Java would do it, so its result has to go
  // through the main queue.
  std::thread java([&] {
    jobject good = fake.list({fake.string("t1"), fake.string("Aster"), fake.string("")});
    // Each of these breaks the expected shape in its own way: two fields in place of three, a
    // boolean where the name belongs, and a string in place of a list. The null entry in the list
    // below is the fourth.
    jobject shortOne = fake.list({fake.string("t2"), fake.string("Brin")});
    jobject notText = fake.list({fake.string("t3"), fake.boolean(true), fake.string("")});
    jobject notList = fake.string("t4");
    jobject list = fake.list({good, shortOne, notText, notList, nullptr});
    Java_com_corvalt_valemoor_MainActivity_friendDetails(fake.env(), fake.object(FacebookStandIn::kActivityClass), list,
                                                         JNI_TRUE);
  });
  // The thread has to be finished before the fake environment is inspected and before the frames
  // run what it queued.
  java.join();
  EXPECT_EQ(fake.pendingException(), "") << "no Java exception left pending";
  frames.stepFrames(2);
  // Of the five entries only the well-formed one is left; a bad entry does not spoil the rest of
  // the list.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, "Aster");
}

TEST_F(FacebookExports, WithoutTheActivityNothingIsCalledAndNoAnswerComes) {
  // Takes away the static method that SetUp installed, so the controller finds no activity to
  // call.
  platform::JavaBridge::shared().uninstallClass(FacebookStandIn::kActivityClass);
  int runs = 0;
  controller->LogIn([&](bool) { ++runs; });
  frames.stepFrames(3);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(controller->IsLoggedIn());
}
