/*
 * Plays the channel SDK for the game by installing static Java methods that share one state
 * object. The game calls init and login, and the matching flags and notifications follow through
 * the main-thread queue, so the caller returns before the result arrives. The zone login form is
 * built from the account whether or not login has run.
 */
#include "desktop/DesktopChannel.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "desktop/FormText.h"
#include "desktop/JavaNames.h"
#include "platform/JavaAnswers.h"
#include "platform/JavaBridge.h"

namespace desktop {

using platform::JavaArgs;
using platform::JavaValue;

// Shared with the installed closures, so it lives on when the DesktopChannel object is gone. The
// flags are atomic and the remembered answers are locked, so calls and main-thread updates may
// overlap.
struct DesktopChannel::State {
  HostSinks sinks;
  ChannelAccount account;
  std::atomic<bool> initialised{false};
  std::atomic<bool> logined{false};

  void say(const std::string& text) const { sinks.transcript->line("channel: " + text); }
  // An answer the game asks for again and again (the zone login form, at every step of the login road) is
  // said when it first comes and when it changes, not at every call.
  void sayWhenChanged(const std::string& method, const std::string& text) {
    {
      std::lock_guard<std::mutex> lock(answersMutex);
      // A method not met before starts with an empty string, so its first non-empty text counts as
      // a change. The lock is released before the transcript is written.
      std::string& last = lastAnswers[method];
      if (last == text) return;
      last = text;
    }
    say(text);
  }

  std::mutex answersMutex;
  std::map<std::string, std::string> lastAnswers;
};

DesktopChannel::DesktopChannel(HostSinks sinks, ChannelAccount account) : _state(std::make_shared<State>()) {
  _state->sinks = std::move(sinks);
  _state->account = std::move(account);
}

// Only the uid decides whether there is an account; an empty token still yields a form. Uid "u1"
// with token "t1" gives "uid=u1&token=t1&channel=desktop".
std::string DesktopChannel::loginPostData(const ChannelAccount& account) {
  if (account.uid.empty()) return {};
  return "uid=" + formEncode(account.uid) + "&token=" + formEncode(account.token) + "&channel=" + kChannelFlag;
}

void DesktopChannel::install() const {
  platform::JavaBridge& bridge = platform::JavaBridge::shared();
  // The closures hold this pointer and not the channel object itself, which may be destroyed while
  // they are installed.
  std::shared_ptr<State> s = _state;
  auto method = [&bridge](const char* name, const char* signature, platform::JavaBridge::StaticMethod fn) {
    bridge.installStatic(java::kChannelHelper, name, signature, std::move(fn));
  };
  auto flag = [](bool value) { return [value](const JavaArgs&) { return JavaValue(value); }; };
  auto text = [](std::string value) { return [value](const JavaArgs&) { return JavaValue(value); }; };

  // The answers come on the next frame, as from the SDK's own thread; the state turns with them.
  method("init", "()V", [s](const JavaArgs&) {
    s->say(std::string("init → ") + java::kInitDidFinish);
    // Queued ahead of the notification, so that a listener that reacts by asking didInit finds the
    // flag already set.
    platform::JavaAnswers::runOnMain([s] { s->initialised = true; });
    platform::JavaAnswers::postNotification(java::kInitDidFinish);
    return JavaValue();
  });
  method("didInit", "()Z", [s](const JavaArgs&) { return JavaValue(s->initialised.load()); });
  method("login", "()V", [s](const JavaArgs&) {
    // Without a uid no notification is posted and isLogined stays as it was, so a caller must not
    // wait for an answer to every login.
    if (s->account.uid.empty()) {
      s->say("login: no account configured (desktopChannelUid in config.plist); nobody logs in");
      return JavaValue();
    }
    s->say("login " + s->account.uid + " → " + java::kLogined);
    // Same order as in init: the flag is queued before the notification that tells the game to
    // look at it.
    platform::JavaAnswers::runOnMain([s] { s->logined = true; });
    platform::JavaAnswers::postNotification(java::kLogined);
    return JavaValue();
  });
  method("isLogined", "()Z", [s](const JavaArgs&) { return JavaValue(s->logined.load()); });
  method("logout", "()V", [s](const JavaArgs&) {
    s->say("logout");
    // Takes effect at once, unlike login, and posts no notification.
    s->logined = false;
    return JavaValue();
  });
  method("supportLogout", "()Z", flag(true));
  // One configured account and no user centre on the desktop.
  method("supportUserCenter", "()Z", flag(false));
  method("supportSwitchAccount", "()Z", flag(false));
  method("enterUserCenter", "()V", [s](const JavaArgs&) {
    s->say("user centre: none on the desktop");
    return JavaValue();
  });
  method("switchAccount", "()V", [s](const JavaArgs&) {
    s->say("switch account: one account on the desktop");
    return JavaValue();
  });
  method("channelFlag", "()Ljava/lang/String;", text(kChannelFlag));
  method("makeLoginPostData", "()Ljava/lang/String;", [s](const JavaArgs&) {
    std::string body = loginPostData(s->account);
    if (body.empty()) return JavaValue();  // null: the zone login is skipped
    // Names only the uid, because the form itself contains the token and must stay out of the
    // transcript.
    s->sayWhenChanged("makeLoginPostData", "zone login form for " + s->account.uid);
    return JavaValue(body);
  });
  method("getInfo", "()Ljava/lang/String;", text(""));
  method("getUin", "()Ljava/lang/String;", [s](const JavaArgs&) { return JavaValue(s->account.uid); });
  method("updateApp", "(Ljava/lang/String;)V", [s](const JavaArgs& args) {
    const auto* url = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    s->say("new version offered at " + (url ? *url : std::string("(no address)")));
    return JavaValue();
  });
  method("keyBackClicked", "()V", [s](const JavaArgs&) {
    s->say("back key");
    return JavaValue();
  });
}

// Works on the class name and not on an instance, so it needs no channel object.
void DesktopChannel::uninstall() { platform::JavaBridge::shared().uninstallClass(java::kChannelHelper); }

}  // namespace desktop
