/*
 * Collects, on the main thread, the lines that test natives report from whatever thread calls
 * them, and reads Java strings and lists through JNI. A line travels through the main queue, so
 * the list itself needs no lock, while the thread check uses an atomic flag. Both are reset by a
 * takedown.
 */
#include "tests/platform/TestNatives.h"

#include <atomic>

#include "engine/base/MainQueue.h"
#include "tests/support/Takedown.h"

namespace test_natives {
namespace {

std::vector<std::string> gHeard;  // main thread only
std::atomic<bool> gAllFromOthers{true};

// Each test hears afresh.
void forget() {
  gHeard.clear();
  gAllFromOthers = true;
}
// Registered during static initialization; the comma expression gives the constant a value.
const bool kTakedown = (testing_support::addTakedown(testing_support::TakedownLayer::Program, forget), true);

}  // namespace

void hear(std::string line) {
  // Checked before posting, since the posted lambda itself runs on the main thread. One call from
  // there keeps the flag false until forget().
  if (engine::MainQueue::isMainThread()) gAllFromOthers = false;
  engine::MainQueue::post([line = std::move(line)] { gHeard.push_back(line); });
}

const std::vector<std::string>& heard() { return gHeard; }

bool allFromOtherThreads() { return gAllFromOthers; }

std::string textOf(JNIEnv* env, jstring s) {
  if (!s) return "null";
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string text = chars ? chars : "";
  env->ReleaseStringUTFChars(s, chars);
  return text;
}

std::vector<std::vector<std::string>> readRows(JNIEnv* env, jobject list) {
  std::vector<std::vector<std::string>> rows;
  jclass listClass = env->GetObjectClass(list);
  jmethodID size = env->GetMethodID(listClass, "size", "()I");
  jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
  for (jint i = 0, n = env->CallIntMethod(list, size); i < n; ++i) {
    jobject row = env->CallObjectMethod(list, get, i);
    // Looked up on the row's own class, which may differ from the outer list's.
    jmethodID rowGet = env->GetMethodID(env->GetObjectClass(row), "get", "(I)Ljava/lang/Object;");
    std::vector<std::string> texts;
    for (jint k = 0; k < 3; ++k)
      texts.push_back(textOf(env, static_cast<jstring>(env->CallObjectMethod(row, rowGet, k))));
    rows.push_back(texts);
  }
  return rows;
}

}  // namespace test_natives
