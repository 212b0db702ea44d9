// The entry points the application's Java layer calls when it loads the library and while its renderer
// runs: library load and unload, the renderer's surface creation, its frames, pause and resume.
#include "jni/NativeEntries.h"

#include "account/ServiceLinks.h"
#include "app/AppDelegate.h"
#include "engine/base/Clock.h"
#include "engine/scene/Stage.h"
#include "platform/AnalyticsRecord.h"
#include "platform/JavaBridge.h"

namespace {

std::int64_t gLastFrameMs = -1;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  platform::JavaBridge::shared().setJavaVm(vm);
  platform::AnalyticsRecord::shared().attachJavaVm(vm);
  ServiceLinks::install();
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { platform::AnalyticsRecord::shared().releaseGlobalReferences(); }

// The first call sizes the view, makes the application delegate and launches the game; a later one (a lost GL
// context) only reloads graphics state.
JNIEXPORT void JNICALL Java_com_corvalt_valemoor_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
  engine::App& app = engine::App::shared();
  if (!app.launched() && width > 0 && height > 0)
    engine::View::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
  if (!app.launched() && !app.lifecycle()) app.setLifecycle(new AppDelegate());  // lives for the process
  if (!app.launched()) gLastFrameMs = -1;  // a launch's first frame follows no frame of an earlier run
  app.startup();
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_EngineRenderer_nativeRender(JNIEnv*, jclass) {
  std::int64_t now = engine::Clock::monotonicMs();
  // A clock set back (the manual clock of a host) makes no frame of negative length.
  float dt = gLastFrameMs < 0 || now < gLastFrameMs ? 0.0f : static_cast<float>(now - gLastFrameMs) / 1000.0f;
  gLastFrameMs = now;
  engine::Stage::shared().step(dt);
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
  engine::App::shared().enterBackground();
}

JNIEXPORT void JNICALL Java_com_corvalt_valemoor_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
  gLastFrameMs = -1;  // the time spent away is no frame
  engine::App::shared().enterForeground();
}

}  // extern "C"
