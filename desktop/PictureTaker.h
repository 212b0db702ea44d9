#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DialogWatch.h"
#include "desktop/HostOptions.h"
#include "desktop/NetActivity.h"
#include "desktop/SceneWatch.h"
#include "desktop/Transcript.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

namespace desktop {

// Saves what the running scene shows: with a folder, DIR/NNN-scene<id>-<Class>.png of each scene (its screen's
// class) and each dialog once it has settled after entering (its opening timeline done, its own motions and
// those of the dialogs over a scene's screen over, kLookSeconds gone by and no request waiting for its answer
// since the frame before, so the data asked for shows; or kSettleSeconds gone by); with a time, one picture
// into a file at the first frame at or after it.
// Beside each picture its picture check (PictureReport, "NNN-scene<id>-<Class>.txt"). Each picture taken, or
// not taken, and each check written are transcript lines. Main thread only.
class PictureTaker {
 public:
  static constexpr double kSettleSeconds = 3;
  // Screens ask for their data a moment after they enter: a picture is never taken sooner than this.
  static constexpr double kLookSeconds = 0.5;

  // activity: the requests in flight (none counted when null).
  PictureTaker(std::string folder, std::optional<PictureAt> at, std::shared_ptr<Transcript> transcript,
               std::shared_ptr<const NetActivity> activity = nullptr);
  // Makes the folders; false (said) when one cannot be made.
  bool prepare();
  void sceneEntered(const EnteredScene& scene, double now);
  void dialogShown(const ShownDialog& dialog, double now);
  // After every frame: takes the pictures that are due.
  void afterFrame(double now);
  // Screens entered whose pictures are still to come.
  bool waiting() const { return !_pending.empty(); }
  // At the end of the run: says what was not taken.
  void finish(double now);
  int taken() const { return _taken; }
  // The file name of the next picture: "007-scene2-MainMenuUI.png" (other characters of the class become "_").
  static std::string fileName(int number, int sceneId, const std::string& className);
  // A layout's opening timeline is done (or it has none) and the motions of the node and of the nodes a few
  // levels under it (where a dialog's panel slides) are over.
  static bool settled(const engine::Node* node);
  // The screen has settled and so has every dialog over it (the scene's other children).
  static bool sceneSettled(const engine::Scene* scene, const engine::Node* screen);

 private:
  struct Pending {
    engine::WeakRef<engine::Node> node;
    engine::WeakRef<engine::Scene> scene;
    int sceneId = -1;
    std::string className;
    double since = 0;
  };
  bool save(const std::string& path);
  // The picture check of the tree just drawn, beside its picture.
  void writeCheck(const std::string& picturePath);
  void say(const std::string& text) const { _transcript->line(text); }

  std::string _folder;
  std::optional<PictureAt> _at;
  std::shared_ptr<Transcript> _transcript;
  std::shared_ptr<const NetActivity> _activity;
  int _quietFrames = 0;  // frames in a row with no request in flight
  std::vector<Pending> _pending;
  engine::WeakRef<engine::Node> _lastScreen;
  int _taken = 0;
  int _number = 0;
};

}  // namespace desktop
