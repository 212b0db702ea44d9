#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "desktop/DesktopStandIns.h"
#include "desktop/DialogWatch.h"
#include "desktop/FramePacer.h"
#include "desktop/HostConfig.h"
#include "desktop/HostOptions.h"
#include "desktop/HostSinks.h"
#include "desktop/PictureTaker.h"
#include "desktop/SceneWatch.h"
#include "desktop/ScriptRunner.h"
#include "desktop/SpinnerWatch.h"
#include "engine/base/RefCounted.h"

namespace desktop {

// The program that plays the phone application's part around the game on Linux: it sets the resource root
// and the writable folder, stands in for the Java side, calls the native entry points as the Java layer
// does (library load, then the renderer's first initialisation), drives the frames and writes what happens
// to the transcript. One per process.
class Host {
 public:
  // Exit codes of the program.
  enum Exit {
    kOk = 0,            // the goal was met (the scene, the script's end, the time)
    kNotReached = 1,    // the time ran out before the scene, or a script step was not done
    kBadSetup = 2,      // bad options, folders or script
    kStalled = 3,       // the game stopped moving before the goal: where the built screens end
    kInterrupted = 130  // a signal asked the host to stop
  };
  static constexpr int kWindowWidth = 640;
  static constexpr int kWindowHeight = 960;

  Host(HostOptions options, std::ostream& out);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  int run();
  const Transcript& transcript() const { return *_sinks.transcript; }
  // Safe in a signal handler: the run stops after the frame in progress.
  static void requestStop();

 private:
  bool prepareFolders();
  bool loadScript();
  void installStandIns();
  bool launch();
  int loop();
  // The exit code, or none while pictures of entered screens are still to come.
  std::optional<int> stopWhenPicturesTaken(int code);
  // The exit code when the run should end after this frame.
  std::optional<int> afterFrame(double now);
  std::optional<int> checkBoundAndStall(double now);
  double gameSeconds() const;
  void say(const std::string& text) const { _sinks.transcript->line(text); }

  HostOptions _options;
  HostSinks _sinks;
  DesktopStandIns _standIns{_sinks};
  HostConfig _config;
  FramePacer _pacer;
  SceneWatch _scenes;
  DialogWatch _dialogs;
  SpinnerWatch _spinner;
  std::optional<ScriptRunner> _script;
  std::optional<PictureTaker> _pictures;
  // A goal met while pictures of entered screens were still to come: the exit code once they are taken.
  std::optional<int> _exitAfterPictures;
  engine::Retained<engine::RefCounted> _observer;  // the target of the notification counts
  std::int64_t _startMs = 0;
  std::uint64_t _lastCount = 0;
  double _lastMoveGame = 0;
  double _lastMoveReal = 0;
};

}  // namespace desktop
