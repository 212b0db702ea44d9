/*
 * Answers the activity's Facebook calls from a script. A table ties each Java method to its
 * signature, the native that takes its answer and the kind of data carried, and install puts one
 * bridge handler per row. On a call, onCall settles the whole answer on the calling thread,
 * reports it and posts it; deliver then builds the Java objects and calls the native on the
 * JavaThread. The mutex in State guards the login flag and the invites.
 */
#include "platform/FacebookStandIn.h"

#include <mutex>

#include "platform/JavaBridge.h"
#include "platform/JavaNatives.h"
#include "platform/JavaThread.h"

namespace platform {
namespace {

// What a method's answer carries besides its flag.
enum class Carries { Flag, Login, LoginState, Invite, Friends, Info };

struct Method {
  const char* name;
  const char* signature;
  const char* native;
  const char* what;  // for the report
  Carries carries;
};

// Handlers and queued answers keep pointers to these rows, so the table must have static lifetime.
const Method kMethods[] = {
    {"facebook_isLogin", "()V", "setIsLogin", "logged in?", Carries::LoginState},
    {"facebook_login", "()V", "loginResult", "login", Carries::Login},
    {"facebook_share", "()V", "shareResult", "share", Carries::Flag},
    {"facebook_invite", "(Ljava/lang/String;)V", "inviteResult", "invite", Carries::Invite},
    {"facebook_friendDetails", "()V", "friendDetails", "friend details", Carries::Friends},
    {"facebook_torvikInfo", "()V", "torvikInfo", "info", Carries::Info},
};

// One answer on its way, copied off the calling thread.
struct Answer {
  const Method* method = nullptr;
  bool ok = false;
  std::vector<FacebookFriend> friends;
  std::string text;
};

// Java objects are created here, with the environment of the thread that calls the native, and not
// in onCall.
void deliver(FakeJniEnv& fake, const Answer& a) {
  JNIEnv* env = fake.env();
  jobject activity = fake.object(FacebookStandIn::kActivityClass);
  JavaNatives& natives = JavaNatives::shared();
  const char* cls = FacebookStandIn::kActivityClass;
  if (a.method->carries == Carries::Friends) {
    std::vector<jobject> friends;
    // Each friend becomes an inner list of token, name and picture, in that order.
    for (const FacebookFriend& f : a.friends)
      friends.push_back(fake.list({fake.string(f.token), fake.string(f.name), fake.string(f.picture)}));
    natives.call(env, cls, activity, a.method->native, FacebookStandIn::kFriendsSignature,
                 {javaObject(fake.list(friends)), javaBoolean(a.ok)});
  } else if (a.method->carries == Carries::Info) {
    // This native takes no flag, so a failure shows only as an empty text.
    natives.call(env, cls, activity, a.method->native, FacebookStandIn::kInfoSignature,
                 {javaObject(fake.string(a.text))});
  } else {
    natives.call(env, cls, activity, a.method->native, FacebookStandIn::kFlagSignature, {javaBoolean(a.ok)});
  }
}

// Counts comma-separated entries: "a,b,c" gives 3 and an empty text 0. Empty entries count too, so
// "a," gives 2.
std::size_t tokenCount(const std::string& joined) {
  if (joined.empty()) return 0;
  std::size_t n = 1;
  for (char c : joined) n += c == ',';
  return n;
}

}  // namespace

struct FacebookStandIn::State {
  // The flag is read from the member script, because s has been moved from by then. This relies on
  // script being declared before loggedIn, as members are initialised in declaration order.
  explicit State(Script s) : script(std::move(s)), loggedIn(script.loggedIn) {}

  const Script script;
  StandInScript replies;
  mutable std::mutex mutex;
  bool loggedIn;
  std::vector<std::string> invites;
  JavaThread thread;  // last: joined first, while the rest is still there

  JavaValue onCall(const Method& m, const JavaArgs& args);
};

JavaValue FacebookStandIn::State::onCall(const Method& m, const JavaArgs& args) {
  std::string head = std::string("facebook: ") + m.what;
  StandInReply reply = replies.replyOf(m.name);
  const auto* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
  if (m.carries == Carries::Invite) {
    std::lock_guard<std::mutex> lock(mutex);
    // The invite is recorded before the reply is considered, so one that gets no answer is listed
    // too. The report shows only the number of tokens.
    invites.push_back(text ? *text : std::string());
    head += " of " + std::to_string(tokenCount(invites.back()));
  }
  if (reply == StandInReply::Never) {
    replies.report(head + ", no answer");
    return JavaValue();
  }
  Answer a{&m, reply == StandInReply::Answer, {}, {}};
  std::string carried;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (m.carries == Carries::LoginState) a.ok = a.ok && loggedIn;
    // The flag changes at the call, not at delivery, so a facebook_isLogin made right after a
    // login already sees it. A failed login also clears an earlier one: the next state query then
    // answers false. A login scripted to get no answer returned above and leaves the flag as it
    // was.
    if (m.carries == Carries::Login) loggedIn = a.ok;
  }
  if (m.carries == Carries::Friends) {
    // A failed request delivers an empty list and is reported as "0 friends, false".
    if (a.ok) a.friends = script.friends;
    carried = std::to_string(a.friends.size()) + " friends, ";
  }
  if (m.carries == Carries::Info) {
    a.text = a.ok ? script.info : std::string();
    replies.report(head + " → " + m.native + (a.text.empty() ? "(empty text)" : "(text)"));
  } else {
    replies.report(head + " → " + m.native + "(" + carried + (a.ok ? "true" : "false") + ")");
  }
  // The task owns a copy of the answer and is posted after the report, so the report line comes
  // before anything the native does.
  thread.post([a](FakeJniEnv& fake) { deliver(fake, a); });
  return JavaValue();
}

FacebookStandIn::FacebookStandIn() : FacebookStandIn(Script()) {}

FacebookStandIn::FacebookStandIn(Script script) : _state(std::make_shared<State>(std::move(script))) {}

FacebookStandIn::~FacebookStandIn() { uninstall(); }

// The name must be the Java method's, such as "facebook_login", since onCall looks the reply up by
// it.
void FacebookStandIn::setReply(const std::string& method, StandInReply reply) {
  _state->replies.setReply(method, reply);
}

void FacebookStandIn::setReporter(StandInScript::Reporter reporter) {
  _state->replies.setReporter(std::move(reporter));
}

void FacebookStandIn::install() {
  // Each handler shares ownership of the State, so a call can still reach it independently of this
  // object.
  std::shared_ptr<State> s = _state;
  for (const Method& m : kMethods)
    JavaBridge::shared().installInstance(
        kActivityClass, m.name, m.signature,
        [s, &m](const JavaObject&, const JavaArgs& args) { return s->onCall(m, args); });
}

void FacebookStandIn::uninstall() {
  for (const Method& m : kMethods) JavaBridge::shared().uninstallMethod(kActivityClass, m.name, m.signature);
}

void FacebookStandIn::waitIdle() { _state->thread.waitIdle(); }

std::vector<std::string> FacebookStandIn::invites() const {
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->invites;
}

}  // namespace platform
