/*
 * Keeps a list of screens and dialogs awaiting a picture and, after a frame, draws those that have
 * come to rest or waited too long. sceneEntered and dialogShown fill the list, afterFrame empties
 * it, and save and writeCheck produce the image and its report. Nodes are held weakly, so one
 * destroyed while waiting is dropped. prepare must have made the folders before the first save.
 * The single timed picture runs beside the list and ignores whether anything has settled.
 */
#include "desktop/PictureTaker.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "desktop/PictureReport.h"
#include "engine/layout/Timelines.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"
#include "engine/services/Files.h"

namespace desktop {
namespace {

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

// Counts as opening only until a first timeline has completed, so a looping animation that follows
// does not hold the picture back. A node without timelines is never opening.
bool timelineOpening(const engine::Node* node) {
  const engine::Timelines* t = engine::Timelines::of(node);
  return t && !t->running().empty() && t->lastCompleted().empty();
}

// A dialog slides in by a panel a few levels down; deeper motions are a screen's own animations.
constexpr int kMotionDepth = 3;

// Looks at the node itself and depth levels below it; with kMotionDepth 3, a motion four levels
// down is ignored. Hidden children are skipped with all they contain.
bool moving(const engine::Node* node, int depth) {
  if (node->runningMotionCount() > 0) return true;
  if (depth == 0) return false;
  for (const engine::Node* child : node->children())
    if (child->isVisible() && moving(child, depth - 1)) return true;
  return false;
}

}  // namespace

PictureTaker::PictureTaker(std::string folder, std::optional<PictureAt> at, std::shared_ptr<Transcript> transcript,
                           std::shared_ptr<const NetActivity> activity)
    : _folder(std::move(folder)),
      _at(std::move(at)),
      _transcript(std::move(transcript)),
      _activity(std::move(activity)) {
  // Relative to where the host was started, as a user typed them.
  std::error_code ec;
  // An empty folder means no scene pictures, so it must stay empty rather than turn into the
  // working directory.
  if (!_folder.empty()) _folder = std::filesystem::absolute(_folder, ec).string();
  // File names are appended directly to the folder, so it needs its closing slash.
  if (!_folder.empty() && _folder.back() != '/') _folder += '/';
  if (_at) _at->file = std::filesystem::absolute(_at->file, ec).string();
}

bool PictureTaker::prepare() {
  std::vector<std::string> folders;
  if (!_folder.empty()) folders.push_back(_folder);
  if (_at) {
    std::string parent = std::filesystem::path(_at->file).parent_path().string();
    if (!parent.empty()) folders.push_back(parent);
  }
  for (const std::string& folder : folders)
    if (!engine::Files::shared().makeDirs(folder)) {
      say("host: cannot make the picture folder " + folder);
      return false;
    }
  return true;
}

std::string PictureTaker::fileName(int number, int sceneId, const std::string& className) {
  std::string name;
  // The cast matters: isalnum is undefined for a negative char. "ui::Hub" becomes "ui__Hub", and a
  // multi-byte character gives one "_" per byte.
  for (char c : className) name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_';
  char prefix[48];
  // Pads to at least three digits, so 7 gives "007-" and 1000 stays "1000-".
  std::snprintf(prefix, sizeof prefix, "%03d-scene%d-", number, sceneId);
  return prefix + (name.empty() ? std::string("Node") : name) + ".png";
}

bool PictureTaker::settled(const engine::Node* node) {
  if (timelineOpening(node)) return false;
  // A screen's layout root is often the first child of the class that loaded it.
  for (const engine::Node* child : node->children())
    if (timelineOpening(child)) return false;
  return !moving(node, kMotionDepth);
}

bool PictureTaker::sceneSettled(const engine::Scene* scene, const engine::Node* screen) {
  if (!settled(screen)) return false;
  // Dialogs are siblings of the screen under the scene, so a screen's picture waits for those over
  // it too; hidden ones do not count.
  for (const engine::Node* child : scene->children())
    if (child != screen && child->isVisible() && !settled(child)) return false;
  return true;
}

void PictureTaker::sceneEntered(const EnteredScene& scene, double now) {
  if (_folder.empty()) return;
  engine::Scene* running = SceneWatch::settledScene();
  if (!running) return;
  // A scene left before it settled has no picture of its own.
  _pending.clear();
  // A scene without children stands in as its own screen.
  engine::Node* screen = running->children().empty() ? running : running->children().front();
  _pending.push_back({screen, running, scene.id, scene.screen, now});
  _lastScreen = screen;
}

void PictureTaker::dialogShown(const ShownDialog& dialog, double now) {
  engine::Scene* running = SceneWatch::settledScene();
  if (_folder.empty() || !running || !dialog.node.get()) return;
  // A screen that is itself a dialog has its picture as the scene's.
  for (const Pending& p : _pending)
    if (p.node.get() == dialog.node.get()) return;
  // The loop above misses a screen whose picture has already been taken and left the list; this
  // catches it.
  if (dialog.node.get() == _lastScreen.get()) return;
  _pending.push_back({dialog.node, running, running->tag(), dialog.kind, now});
}

void PictureTaker::afterFrame(double now) {
  engine::Scene* running = SceneWatch::settledScene();
  // An answer is handled in the frame it is delivered: the frame after shows it.
  _quietFrames = _activity && _activity->busy() ? 0 : _quietFrames + 1;
  // With a request in flight the count is 0; the first quiet frame makes it 1 and the second 2,
  // which is when pictures may be taken.
  const bool answered = _quietFrames >= 2;
  for (auto it = _pending.begin(); it != _pending.end();) {
    engine::Node* node = it->node.get();
    // This also drops a node hidden by itself or a parent, and anything belonging to a scene that
    // is no longer the settled one.
    if (!node || !running || it->scene.get() != running || !node->isVisibleInTree()) {
      it = _pending.erase(it);  // gone before it settled
      continue;
    }
    // The parent test comes first, so front() is reached only when the scene has a child.
    const bool isScreen = node->parent() == running && node == running->children().front();
    const bool still = node->isRunning() && answered && now - it->since >= kLookSeconds &&
                       (isScreen ? sceneSettled(running, node) : settled(node));
    // For a node entered at 10.0 s, a picture is possible from 10.5 s if all is still, and is
    // taken at 13.0 s regardless.
    if (now - it->since < kSettleSeconds && !still) {
      ++it;
      continue;
    }
    // The number advances even if saving fails, and the entry is erased either way, so there is no
    // second try and numbers can have gaps.
    std::string name = fileName(++_number, it->sceneId, it->className);
    if (save(_folder + name)) {
      say("picture " + name);
      writeCheck(_folder + name);
    }
    it = _pending.erase(it);
  }
  if (_at && now >= _at->seconds) {
    if (save(_at->file)) {
      say("picture at " + seconds(_at->seconds) + " s: " + _at->file);
      writeCheck(_at->file);
    }
    // Cleared after one attempt, successful or not, so later frames do not repeat it and finish
    // reports only a time never reached.
    _at.reset();
  }
}

void PictureTaker::finish(double now) {
  if (_at) say("host: no picture at " + seconds(_at->seconds) + " s: the run ended at " + seconds(now) + " s");
  _at.reset();
  _pending.clear();
}

bool PictureTaker::save(const std::string& path) {
  engine::Picture picture;
  if (!engine::Renderer().drawRunning(picture)) {
    say("host: nothing to draw for " + path);
    return false;
  }
  if (!picture.savePng(path)) {
    say("host: cannot write the picture " + path);
    return false;
  }
  ++_taken;
  return true;
}

void PictureTaker::writeCheck(const std::string& picturePath) {
  const std::string name = std::filesystem::path(picturePath).filename().string();
  // The check reads the live tree, not the image, so it has to run right after save, before
  // another frame changes the nodes.
  PictureReport report = PictureReport::of(engine::Stage::shared().running());
  const std::string reportPath = PictureReport::pathFor(picturePath);
  if (engine::Files::shared().writeAtomic(reportPath, report.text(name)))
    say("picture check " + std::filesystem::path(reportPath).filename().string() + ": " + report.summary());
  else
    say("host: cannot write the picture check " + reportPath);
  // Each finding also in the transcript, so a run's check (CI's) reads them where it reads everything else.
  for (const engine::FitFinding& f : report.findings)
    say("picture finding " + name + ": " + engine::LayoutFit::kindName(f.kind) + ": " + f.nodePath + ": " + f.text);
}

}  // namespace desktop
