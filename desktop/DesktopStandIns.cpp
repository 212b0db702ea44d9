/*
 * Connects the Facebook, payment and store helpers to the game's native functions and to the
 * transcript. Install registers the natives under their Java class names and then puts the
 * Facebook and payment methods in place, so answers have somewhere to go. The store helper is not
 * installed; it runs when prices are looked up. Uninstall withdraws the methods before the
 * natives.
 */
#include "desktop/DesktopStandIns.h"

#include <jni.h>

#include "jni/FacebookExports.h"
#include "platform/DevRecharge.h"
#include "platform/JavaNatives.h"

extern "C" {
// Declared here so that their addresses can be registered. This name is overloaded, so JNI appends
// the argument types: "_2" stands for ";" and "_" for "/".
void Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2(JNIEnv*, jclass, jstring);
void Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2Ljava_lang_String_2(JNIEnv*, jclass,
                                                                                                       jstring,
                                                                                                       jstring);
jobjectArray Java_com_corvalt_valemoor_StoreHelper_nGetProductIds(JNIEnv*, jclass);
void Java_com_corvalt_valemoor_StoreHelper_nOnGotProduct(JNIEnv*, jclass, jstring);
}

namespace desktop {
namespace {

using platform::ChannelPayStandIn;
using platform::StoreHelperStandIn;

platform::FacebookStandIn::Script demoFacebook() {
  platform::FacebookStandIn::Script script;
  script.friends = {{"desktop-friend-1", "Aster", ""}, {"desktop-friend-2", "Brin", ""}};
  return script;
}

}  // namespace

DesktopStandIns::DesktopStandIns(const HostSinks& sinks) : _facebook(demoFacebook()) {
  std::shared_ptr<Transcript> transcript = sinks.transcript;
  // Holds the transcript by shared pointer, so a report from a helper's thread does not depend on
  // the caller's sinks.
  auto report = [transcript](const std::string& line) { transcript->line(line); };
  _facebook.setReporter(report);
  _pay.setReporter(report);
}

// Also runs after an explicit uninstall, so the steps there must tolerate being repeated.
DesktopStandIns::~DesktopStandIns() { uninstall(); }

void DesktopStandIns::completePaymentsAt(const std::string& serverUrl, const std::string& controlToken) {
  // Both values are needed; with either one empty no completer is set.
  if (serverUrl.empty() || controlToken.empty()) return;
  platform::DevRecharge complete(serverUrl, controlToken);
  // The closure keeps its own copy, as the local object ends with this call.
  _pay.setCompleter([complete](const std::string& order) { return complete(order); });
}

void DesktopStandIns::install() {
  // Both entries share one method name and are told apart by signature. The casts fit
  // JNINativeMethod, whose string fields are plain char pointers in some JNI headers.
  auto native = [](const char* signature, auto fn) {
    return JNINativeMethod{const_cast<char*>(ChannelPayStandIn::kPostNotification), const_cast<char*>(signature),
                           reinterpret_cast<void*>(fn)};
  };
  platform::JavaNatives::shared().registerNatives(
      ChannelPayStandIn::kNativeHelperClass,
      {native(ChannelPayStandIn::kNameSignature,
              &Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2),
       native(ChannelPayStandIn::kNameTextSignature,
              &Java_com_corvalt_sharedlibs_NativeHelper_postNotification__Ljava_lang_String_2Ljava_lang_String_2)});
  auto storeNative = [](const char* name, const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
  };
  platform::JavaNatives::shared().registerNatives(
      StoreHelperStandIn::kStoreHelperClass,
      {storeNative(StoreHelperStandIn::kGetProductIds, StoreHelperStandIn::kGetProductIdsSignature,
                   reinterpret_cast<void*>(&Java_com_corvalt_valemoor_StoreHelper_nGetProductIds)),
       storeNative(StoreHelperStandIn::kOnGotProduct, StoreHelperStandIn::kOnGotProductSignature,
                   reinterpret_cast<void*>(&Java_com_corvalt_valemoor_StoreHelper_nOnGotProduct))});
  platform::JavaNatives::shared().registerNatives(platform::FacebookStandIn::kActivityClass,
                                                  jniglue::facebookNatives());
  _facebook.install();
  _pay.install();
}

// Facebook and payments go first, so that no new call can start an answer whose native has already
// been removed.
void DesktopStandIns::uninstall() {
  _facebook.uninstall();
  _pay.uninstall();
  platform::JavaNatives::shared().unregisterNatives(ChannelPayStandIn::kNativeHelperClass);
  platform::JavaNatives::shared().unregisterNatives(StoreHelperStandIn::kStoreHelperClass);
  platform::JavaNatives::shared().unregisterNatives(platform::FacebookStandIn::kActivityClass);
}

// Call after install, which registers the natives for the product ids and the found products.
void DesktopStandIns::lookUpPrices() { _store.lookUp(); }

// Waits for the helpers one after another, so work begun on an earlier one meanwhile is not
// covered.
void DesktopStandIns::waitIdle() {
  _facebook.waitIdle();
  _pay.waitIdle();
  _store.waitIdle();
}

}  // namespace desktop
