/*
 * Plays a dialogue one line per tap. show() adds the mask and the first line; each finished touch
 * asks the newest line for its successor and hands it to addDialogLine, or ends the dialogue when
 * there is none. Lines stay in _lines, which owns them, while their nodes are children of this
 * layer.
 */
#include "runtime/PvEDialogLayer.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "engine/scene/Motion.h"

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kLineGap = 150;
// Earlier lines sit below the mask and the newest one above it.
constexpr int kEarlierLinesZ = 4;
constexpr int kMaskZ = 5;
constexpr int kNewLineZ = 6;
constexpr int kSideRight = 2;

}  // namespace

PvEDialogLayer* PvEDialogLayer::create(int dialogId) {
  auto* layer = new PvEDialogLayer();
  if (!layer->init(dialogId)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool PvEDialogLayer::init(int dialogId) {
  if (!DialogLayer::init()) return false;
  _dialogId = dialogId;
  return true;
}

void PvEDialogLayer::show(float delay) {
  // The mask is loaded once and kept for later calls; without it the lines still show.
  if (!_mask) {
    _mask = loadCCB(kMaskLayout);
    if (_mask) addChild(_mask.get(), kMaskZ, 0);
  }
  std::unique_ptr<DialogLine> first(DialogLine::create(_dialogId));
  if (!first) {
    end();
    return;
  }
  addDialogLine(first.release());
  DialogLayer::show(delay);
}

void PvEDialogLayer::end() {
  engine::Retained<PvEDialogLayer> keep(this);  // removal may drop the last other reference
  hide();
  removeFromParent(true);
  DialogLayer::onComplete();
}

// Takes ownership of the line passed in.
void PvEDialogLayer::addDialogLine(DialogLine* added) {
  std::unique_ptr<DialogLine> line(added);
  if (!line) return;
  for (const auto& shown : _lines) {
    engine::Node* node = shown->getLineNode();
    if (!node) continue;
    engine::Node* panel = node->childByTag(1);
    // A panel 100 high moves up by 250; without a panel the rise is the gap alone.
    float rise = (panel ? panel->contentSize().height : 0) + kLineGap;
    node->runMotion(engine::motion::moveBy(kSlideSeconds, engine::Point(0, rise)));
    node->setZ(kEarlierLinesZ);
  }
  engine::Node* node = line->getLineNode();
  // Read before the move below, which leaves the pointer empty.
  const int side = line->side();
  // Stored even when it has no node, so the next tap continues from this line.
  _lines.push_back(std::move(line));
  if (!node) return;
  addChild(node, kNewLineZ, 0);
  engine::Node* anchor = _mask ? nodeByTagPath(_mask.get(), {1, 1}) : nullptr;
  engine::Node* maskPanel = _mask ? _mask->childByTag(1) : nullptr;
  engine::Point target = anchor ? anchor->position() : engine::Point::Zero;
  float offset = maskPanel ? maskPanel->boundingBox().size.width / 2 : 0;
  // With a mask panel 600 wide, a right-side line starts 300 to the right of the target and slides
  // left into place; any other side starts 300 to the left.
  engine::Point start(target.x + (side == kSideRight ? offset : -offset), target.y);
  node->setPosition(start);
  node->runMotion(engine::motion::moveTo(kSlideSeconds, target));
}

// Claims each touch, so that its end reaches onTouchEnded.
bool PvEDialogLayer::onTouchBegan(engine::Touch*) { return true; }

void PvEDialogLayer::onTouchEnded(engine::Touch*) {
  std::unique_ptr<DialogLine> next(_lines.empty() ? nullptr : _lines.back()->getNextDialogLine());
  if (next)
    addDialogLine(next.release());
  else
    end();
}
