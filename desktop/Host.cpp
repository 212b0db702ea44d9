#include "desktop/Host.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "desktop/DesktopActivity.h"
#include "desktop/DesktopChannel.h"
#include "desktop/DesktopPlatformHelper.h"
#include "desktop/ObservedHttpTransport.h"
#include "desktop/ObservedWsTransport.h"
#include "desktop/RunSummary.h"
#include "engine/base/Clock.h"
#include "engine/net/BeastWsTransport.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpService.h"
#include "engine/net/PackageUpdater.h"
#include "engine/net/WsClient.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "engine/services/Notifier.h"
#include "engine/services/Settings.h"
#include "jni/NativeEntries.h"
#include "libs/tolvask/common/support/TaskThread.h"
#include "platform/JavaBridge.h"

namespace desktop {
namespace {

// Outside the class because the static requestStop has no Host to reach. It is never cleared, so a
// request that comes during set-up stops the run ahead of its first frame.
std::atomic<bool> gStopRequested{false};

// The desktop has no Java VM; the library load only needs something to hand on.
struct NoJavaVm {
} gNoJavaVm;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string sceneText(int id) {
  engine::Scene* scene = SceneWatch::settledScene();
  if (!scene) return "a scene change";
  return "scene " + std::to_string(id) + " (" + SceneWatch::screenOf(scene) + ")";
}

}  // namespace

// The header declares _options and _sinks ahead of _standIns and _pacer, whose initialisers read
// them; members are built in that order, so it must stay.
Host::Host(HostOptions options, std::ostream& out)
    : _options(std::move(options)),
      _sinks{std::make_shared<Transcript>(out), std::make_shared<NetActivity>(), std::make_shared<EventCounts>()},
      _pacer(_options.headless, _sinks.activity) {
  if (_options.resourceRoot.empty()) _options.resourceRoot = defaultResourceRoot();
  if (_options.writableDir.empty()) _options.writableDir = defaultWritableDir();
  _observer = new engine::RefCounted();
  _observer->release();
}

// The stream belongs to the caller, while closures holding the shared sinks may outlive the Host,
// so the transcript is detached before anything else is taken out.
Host::~Host() {
  _sinks.transcript->detach();
  engine::Notifier::shared().removeAll(_observer.get());
  engine::WsClient::setTransportFactory({});
  DesktopChannel::uninstall();
  DesktopPlatformHelper::uninstall();
  DesktopActivity::uninstall();
}

void Host::requestStop() { gStopRequested = true; }

// Measured on the engine clock, so headless it counts frames, not real time: 90 frames are 1.5 s.
// Meaningful once run has set _startMs.
double Host::gameSeconds() const { return static_cast<double>(engine::Clock::monotonicMs() - _startMs) / 1000.0; }

bool Host::prepareFolders() {
  std::error_code ec;
  // Not fatal: the writable folder may hold all a run needs, and the game reports what it misses.
  if (!std::filesystem::is_directory(_options.resourceRoot, ec))
    say("host: no resource folder at " + _options.resourceRoot + "; nothing packaged is found");
  // Still empty here only when defaultWritableDir found no absolute path in the environment.
  if (_options.writableDir.empty() || !engine::Files::shared().makeDirs(_options.writableDir)) {
    say("host: cannot use the writable folder \"" + _options.writableDir + "\" (give one with --writable)");
    return false;
  }
  engine::Files& files = engine::Files::shared();
  files.setResourceRoot(_options.resourceRoot);
  files.setWritablePath(_options.writableDir);
  engine::Settings::shared().reloadFromDisk();
  // Until the launch sets the game's own search path, the writable folder shadows the packaged files.
  files.setSearchPaths({files.writablePath()});
  say("host: resources " + files.resourceRoot() + ", writable folder " + files.writablePath());
  // prepare finds config.plist through the search path set above, so it cannot move up. The
  // overlay folder exists only after it, hence the second setSearchPaths.
  if (!_config.prepare(_options.serverUrl, *_sinks.transcript)) return false;
  if (!_config.overlayDir().empty()) files.setSearchPaths({_config.overlayDir(), files.writablePath()});
  return true;
}

bool Host::loadScript() {
  if (_options.scriptFile.empty()) return true;
  std::string text;
  if (!engine::Files::shared().readText(std::filesystem::absolute(_options.scriptFile).string(), text)) {
    say("host: cannot read the script " + _options.scriptFile);
    return false;
  }
  ParsedScript parsed = parseScript(text);
  if (!parsed.ok()) {
    say("host: script " + _options.scriptFile + ", " + parsed.error);
    return false;
  }
  for (const std::string& name : ScriptRunner::notificationNames(parsed.steps)) {
    // The closure shares the counts and does not capture this. Observing starts before the launch,
    // so notifications sent during start-up are counted too.
    std::shared_ptr<EventCounts> events = _sinks.events;
    engine::Notifier::shared().observe(_observer.get(), name,
                                       [events, name](engine::RefCounted*) { events->add("notification " + name); });
  }
  say("host: script " + _options.scriptFile + ", " + std::to_string(parsed.steps.size()) + " steps");
  _script.emplace(std::move(parsed.steps), _sinks);
  return true;
}

void Host::installStandIns() {
  DesktopPlatformHelper::install();
  DesktopChannel(_sinks, _config.account()).install();
  DesktopActivity::install(_sinks);
  _standIns.completePaymentsAt(_config.serverUrl(), _config.controlToken());
  _standIns.install();
  engine::HttpService::shared().setTransport(
      std::make_unique<ObservedHttpTransport>(std::make_unique<engine::CurlTransport>(), _sinks));
  // A local copy, since using _sinks in the lambda would capture this and tie the factory to the
  // Host's lifetime.
  HostSinks sinks = _sinks;
  engine::WsClient::setTransportFactory([sinks]() -> std::unique_ptr<engine::WsTransport> {
    return std::make_unique<ObservedWsTransport>(std::make_unique<engine::BeastWsTransport>(), sinks);
  });
  // Carriers the watchers do not sit under: the maker library's worker (the platform server's requests, net
  // pictures) and the package updater's downloads.
  _sinks.activity->addSource([] { return static_cast<int>(tolvask::TaskThread::share()->queue()->undelivered()); });
  _sinks.activity->addSource([] { return engine::PackageUpdater::runningUpdates(); });
}

bool Host::launch() {
  jint version = JNI_OnLoad(reinterpret_cast<JavaVM*>(&gNoJavaVm), nullptr);
  say(version == JNI_VERSION_1_4 ? std::string("host: library loaded (JNI 1.4)")
                                 : "host: library loaded, reporting JNI version " + std::to_string(version));
  _standIns.lookUpPrices();
  Java_com_corvalt_valemoor_EngineRenderer_nativeInit(nullptr, nullptr, kWindowWidth, kWindowHeight);
  say("host: renderer initialised at " + std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight));
  // Only the missing lifecycle fails the launch; an unexpected JNI version is just reported. run
  // turns the false into kStalled and still writes the summary, shuts down and unloads.
  if (engine::App::shared().lifecycle()) return true;
  say("host: no application answered the launch: this build has no start-up sequence yet, so the road ends "
      "here");
  return false;
}

int Host::run() {
  if (!prepareFolders() || !loadScript()) return kBadSetup;
  if (!_options.picturesDir.empty() || _options.pictureAt) {
    _pictures.emplace(_options.picturesDir, _options.pictureAt, _sinks.transcript, _sinks.activity);
    if (!_pictures->prepare()) return kBadSetup;
  }
  installStandIns();
  // Comes before _startMs is read: headless, start switches the engine clock to manual, and an
  // earlier reading would make gameSeconds the difference of two clocks. clockStart is in seconds,
  // the pacer takes milliseconds.
  _pacer.start(_options.clockStart ? std::optional<std::int64_t>(*_options.clockStart * 1000) : std::nullopt);
  _sinks.transcript->restartClock();
  _startMs = engine::Clock::monotonicMs();
  int code = launch() ? loop() : kStalled;
  if (_spinner.showing()) say("host: a spinner still shows, since " + number(_spinner.shownSince()) + " s");
  say("host: " + summarizeRun(_sinks.transcript->lines()));
  if (_pictures) _pictures->finish(gameSeconds());
  engine::App::shared().shutdown();
  JNI_OnUnload(reinterpret_cast<JavaVM*>(&gNoJavaVm), nullptr);
  return code;
}

int Host::loop() {
  for (;;) {
    if (gStopRequested) {
      say("host: interrupted");
      return kInterrupted;
    }
    _pacer.waitForFrame();
    Java_com_corvalt_valemoor_EngineRenderer_nativeRender(nullptr, nullptr);
    platform::JavaBridge::shared().clearCalls();  // the host keeps no record of its Java calls
    std::optional<int> code = afterFrame(gameSeconds());
    if (code) code = stopWhenPicturesTaken(*code);
    if (code) return *code;
  }
}

// Holds back a code while a picture is due. If the wanted scene is entered with its picture
// pending, kOk is stored and none returned; afterFrame then hands the same kOk back each frame
// until waiting() is false and it passes. The first code stored stays. An interruption never
// waits.
std::optional<int> Host::stopWhenPicturesTaken(int code) {
  if (!_pictures || !_pictures->waiting() || code == kInterrupted) return code;
  if (!_exitAfterPictures) _exitAfterPictures = code;
  return std::nullopt;
}

std::optional<int> Host::afterFrame(double now) {
  // The result is settled, so the watchers, the script and the time checks no longer run.
  // _pictures can be used unchecked, as _exitAfterPictures is set only when it exists.
  if (_exitAfterPictures) {
    _pictures->afterFrame(now);
    return _exitAfterPictures;
  }
  if (std::optional<EnteredScene> entered = _scenes.check()) {
    say("scene " + std::to_string(entered->id) + " entered (" + entered->screen + ")");
    // Told before the goal test below, so that the goal scene's own picture can still hold back
    // the exit.
    if (_pictures) _pictures->sceneEntered(*entered, now);
    if (_options.untilScene && entered->id == *_options.untilScene) {
      say("host: reached scene " + std::to_string(entered->id) + "; stopping");
      return kOk;
    }
  }
  for (const ShownDialog& dialog : _dialogs.check()) {
    std::string texts;
    for (const std::string& t : dialog.texts) texts += (texts.empty() ? " \"" : " | \"") + t + "\"";
    say("dialog " + dialog.kind + (texts.empty() ? std::string(" (no text)") : ":" + texts));
    _sinks.events->add("dialog " + dialog.kind);
    if (_pictures) _pictures->dialogShown(dialog, now);
  }
  if (std::optional<std::string> spinner = _spinner.check(now)) say(*spinner);
  // Before the script's taps, so a dialog it closes at once is seen first.
  if (_pictures) _pictures->afterFrame(now);
  // The script looks at the screen before it taps, as a player would: a screen whose picture is due settles
  // first (within PictureTaker::kSettleSeconds).
  if (_script && !(_pictures && _pictures->waiting())) {
    ScriptRunner::Status status = _script->update(now);
    if (status == ScriptRunner::Status::Failed) {
      say("host: the script stopped at a step it could not do");
      return kNotReached;
    }
    // With --until-scene a finished script is not enough: the frames go on, as the scene must
    // still be entered.
    if (status == ScriptRunner::Status::Finished && !_options.untilScene) {
      say("host: the script is done");
      return kOk;
    }
  }
  return checkBoundAndStall(now);
}

std::optional<int> Host::checkBoundAndStall(double now) {
  // An explicit --seconds wins; otherwise a headless run gets 120 s and a real-time run has no
  // limit. Reaching the bound is a success without a goal and kNotReached with one.
  double bound = _options.seconds    ? *_options.seconds
                 : _options.headless ? kDefaultHeadlessSeconds
                                     : std::numeric_limits<double>::infinity();
  bool goal = _options.untilScene || (_script && _script->status() == ScriptRunner::Status::Running);
  if (now >= bound) {
    if (_options.untilScene) {
      say("host: scene " + std::to_string(*_options.untilScene) + " not reached within " + number(bound) + " s");
      return kNotReached;
    }
    if (goal) {
      say("host: the script was not done within " + number(bound) + " s");
      return kNotReached;
    }
    say("host: " + number(bound) + " s have passed; stopping");
    return kOk;
  }
  if (!_options.headless || !goal) return std::nullopt;
  double real = _pacer.realSeconds();
  // A new transcript line or a request in flight counts as movement and restarts both stall
  // timers.
  if (_sinks.transcript->count() != _lastCount || _sinks.activity->busy()) {
    _lastCount = _sinks.transcript->count();
    _lastMoveGame = now;
    _lastMoveReal = real;
    return std::nullopt;
  }
  // Both limits must be reached. Headless, 30 s of game time are 1800 frames, which can pass in a
  // moment, so game time alone would call a stall before the worker threads had a chance to
  // deliver.
  if (now - _lastMoveGame < _options.stallSeconds || real - _lastMoveReal < _options.stallRealSeconds)
    return std::nullopt;
  say("host: nothing has happened for " + number(now - _lastMoveGame) + " s in " + sceneText(SceneWatch::settledId()) +
      ": the road ends here, where the built screens end");
  return kStalled;
}

}  // namespace desktop
