/*
 * Feeds a one-line ticker from two sources and opens the chat window on a tap. The helper's
 * receive callback fills the queue, and a repeating timer takes one text per step, plays the old
 * line out, swaps the label's text and plays the new line in. The window hands its sending and
 * closing back through delegates set here, so the request, its answer and the message boxes are
 * handled by the banner. Callbacks that can outlive the banner or the window hold weak references
 * and test them before use.
 */
#include "social/WorldChatBanner.h"

#include "base/CallbackHelper.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ClipNode.h"
#include "runtime/AnimationUtil.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "social/SpeakerConfirmLayer.h"
#include "social/WorldChatHelper.h"
#include "social/WorldChatLayer.h"

namespace {

constexpr const char* kTickTimer = "world-chat-tick";
constexpr int kNoChatItem = 253;

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

WorldChatBanner* WorldChatBanner::create() { return engine::makeAutoreleased<WorldChatBanner>(); }

WorldChatBanner::WorldChatBanner() {
  _members.add("_msgLabel", &_msgLabel);
  _members.add("_stencil", &_stencil);
}

bool WorldChatBanner::init() {
  if (!engine::InputLayer::init()) return false;
  _window = nullptr;
  every(
      kTickTimer, kTickSeconds, [this](float dt) { popMessage(dt); }, engine::Timers::kForever, kFirstTickSeconds);
  return true;
}

void WorldChatBanner::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (!_msgLabel || !_stencil || !_stencil->parent()) {
    logBindingFailure("WorldChatBanner");
    return;
  }
  _msgLabel->setText("");
  engine::ColorLayer* ink = engine::ColorLayer::create();
  ink->setContentSize(_stencil->contentSize());
  // The clip takes the stencil's anchor, position, size and parent, so the label shows through
  // just that area; the colour layer, of the same size, is its mask.
  engine::ClipNode* clip = engine::ClipNode::create(ink);
  clip->setAnchor(_stencil->anchor());
  clip->setPosition(_stencil->position());
  clip->setContentSize(_stencil->contentSize());
  _stencil->parent()->addChild(clip);
  // The label changes parents. This reference keeps it alive between leaving the old one and
  // joining the clip.
  engine::Retained<engine::MarkupLabel> label(_msgLabel);
  _msgLabel->removeFromParent(false);
  _msgLabel->setPosition(engine::Point(0, 0));
  clip->addChild(_msgLabel);
}

bool WorldChatBanner::isLocked() const { return GameManager::sharedGameManager()->checkFunctionIsLock(kLock, false); }

void WorldChatBanner::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  engine::WeakRef<WorldChatBanner> self(this);
  // The enter callback is empty because the answer's backlog goes into the helper's list and not
  // onto the ticker; just lines pushed afterwards reach the queue.
  WorldChatHelper::share()->enter([](int, const std::string&) {},
                                  [self](const std::vector<const WorldMessage*>& lines) {
                                    WorldChatBanner* banner = self.get();
                                    if (!banner) return;
                                    // The text is copied, since the messages belong to the helper
                                    // and go when it trims its list.
                                    for (const WorldMessage* line : lines)
                                      if (line) banner->_queue.push_back(line->message);
                                    if (banner->_window) banner->_window->onRecvNewMsg();
                                  });
  setVisible(!isLocked());
}

void WorldChatBanner::onExitTransitionStarting() {
  WorldChatHelper::share()->leave();
  engine::InputLayer::onExitTransitionStarting();
}

void WorldChatBanner::setMsg(const std::string& text) {
  if (_msgLabel) _msgLabel->setText(engine::MarkupLabel::escape(text));
}

std::string WorldChatBanner::nextText() {
  if (!_queue.empty()) {
    std::string text = _queue.front();
    _queue.pop_front();
    return text;
  }
  // Notices get a turn when the queue is empty. One is marked read as it is taken, before its
  // animation starts, so the next step moves on to another.
  for (BannerNotice& notice : User::Self()->getBannerNotices())
    if (!notice.isRead()) {
      notice.setIsRead(true);
      return notice.getMsg();
    }
  return std::string();
}

void WorldChatBanner::popMessage(float) {
  if (isLocked()) {
    setVisible(false);
    return;
  }
  setVisible(true);
  // This test comes before nextText, so a skipped step consumes nothing and the line waits for a
  // later one.
  if (_msgLabel && _msgLabel->runningMotionCount() > 0) return;  // a scroll is still running
  const std::string text = nextText();
  if (text.empty()) return;
  engine::WeakRef<WorldChatBanner> self(this);
  // The label keeps its old text until MessageOut has finished; the callback then sets the new one
  // and starts MessageIn.
  playCCBAnimation(this, "MessageOut", CallbackHelper::create([self, text] {
                     if (WorldChatBanner* banner = self.get()) banner->showNext(text);
                   }));
}

void WorldChatBanner::showNext(const std::string& text) {
  setMsg(text);
  engine::WeakRef<WorldChatBanner> self(this);
  playCCBAnimation(
      this, "MessageIn", CallbackHelper::create([self] {
        WorldChatBanner* banner = self.get();
        if (!banner || !banner->_msgLabel || !banner->_stencil) return;
        // The overhang is the distance to scroll. A 700 point label in a 400 point stencil gives
        // 300, so 3 s of movement between two 2 s pauses: 7 s, longer than the 5 s step, which
        // popMessage therefore skips. A label that fits stays still.
        const float x = banner->_msgLabel->contentSize().width - banner->_stencil->contentSize().width;
        if (x <= 0) return;
        namespace m = engine::motion;
        banner->_msgLabel->runMotion(m::sequence(
            {m::wait(kScrollPause), m::moveBy(x / kScrollSpeed, engine::Point(-x, 0)), m::wait(kScrollPause)}));
      }));
}

void WorldChatBanner::openMessageMenu(engine::Node*) {
  // A non-null _window means the chat window is already open, so a second tap does not stack
  // another.
  if (isLocked() || _window) return;
  engine::Scene* scene = engine::Stage::shared().running();
  WorldChatLayer* window = scene ? WorldChatLayer::make() : nullptr;
  if (!window) return;
  _window = window;
  scene->addChild(window);
  engine::WeakRef<WorldChatBanner> self(this);
  window->setCloseDelegate([self](WorldChatLayer* closing) {
    // Removing the window may drop its last other reference; this one keeps it valid for the
    // comparison below.
    engine::Retained<WorldChatLayer> keep(closing);
    closing->removeFromParent(true);
    if (WorldChatBanner* banner = self.get())
      if (banner->_window == closing) banner->_window = nullptr;
  });
  window->setSendMsgDelegate([self](WorldChatLayer* sending, const std::string& text) {
    if (WorldChatBanner* banner = self.get()) banner->sendLine(sending, text);
  });
  window->show();
}

void WorldChatBanner::sendLine(WorldChatLayer* window, const std::string& text) {
  if (text.empty()) {
    manager()->showMessageBox(localizedString("error46"));
    return;
  }
  manager()->showActivityIndicator();
  engine::WeakRef<WorldChatBanner> self(this);
  engine::WeakRef<WorldChatLayer> open(window);
  // The text is captured by value: the reference passed in is to the window's typed text, which
  // changes with further typing and is emptied by clearInputField.
  WorldChatHelper::share()->send(text, [self, open, text](int code, const std::string& why, int itemId, int count) {
    manager()->hideActivityIndicator();
    // The helper has appended the sent line before this runs, so the table reload finds it. The
    // item count is stored in User before updateItemUI reads it back. The input is cleared on
    // success alone, so a failed send leaves the text to try again.
    if (code == 0) {
      User::Self()->updateItem(itemId, count);
      if (WorldChatBanner* banner = self.get()) banner->queue(text);
      if (WorldChatLayer* w = open.get()) {
        w->updateTableView();
        w->clearInputField();
        w->updateItemUI();
      }
    } else if (code == kNoChatItem) {
      // This code offers a way to the store in place of an error text: confirming closes the
      // dialog and then pushes the store scene.
      engine::Scene* scene = engine::Stage::shared().running();
      SpeakerConfirmLayer* speaker = scene ? SpeakerConfirmLayer::make() : nullptr;
      if (!speaker) return;
      speaker->setConfirmDelegate([](WorldChatDialog* dialog) {
        dialog->close();
        manager()->pushSceneWithID(kSceneStore, kTransitionFadeBack);
      });
      scene->addChild(speaker);
      speaker->show();
    } else {
      manager()->showMessageBox(why);
    }
  });
}

engine::ActionBinder::TapHandler WorldChatBanner::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "openMessageMenu") return [this](engine::Node* sender) { openMessageMenu(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler WorldChatBanner::bindButton(engine::RefCounted* target, const std::string& name) {
  // The same names serve menu items and buttons; the button form just drops the event number.
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool WorldChatBanner::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
