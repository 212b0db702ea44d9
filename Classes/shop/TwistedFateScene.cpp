/*
 * Runs the daily card game as a small state machine. onEnter() starts in kWaiting and requests the
 * candidates; their arrival deals them to the cards and moves to kPicking, and the cards then
 * report picks and withdrawals, which switch between kPicking and kAllPicked. The action button
 * sends the draw from kAllPicked, and the reply moves to kDrawn and reveals won and lost prizes.
 * If the day's draw is already done, the scene opens in kDrawn without a request. _picked and
 * _state must change together, since the cards read the state to decide whether a tap counts.
 */
#include "shop/TwistedFateScene.h"

#include <algorithm>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "engine/ui/TapItem.h"
#include "runtime/AnimationUtil.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"
#include "runtime/UserModel.h"
#include "shop/ShopLayout.h"
#include "shop/TwistedFateCard.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

// A null payload or one that is no boxed string gives an empty text.
std::string textOf(engine::RefCounted* payload) {
  auto* text = dynamic_cast<engine::BoxedString*>(payload);
  return text ? text->value() : std::string();
}

}  // namespace

engine::Scene* TwistedFateScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneTwistedFate);
  // If the layout cannot be loaded, the tagged scene is still returned, without content.
  if (engine::Node* root = loadCCB(kLayout, "TwistedFateScene", TwistedFateSceneLoader::loader()))
    scene->addChild(root);
  return scene;
}

TwistedFateScene* TwistedFateScene::create() { return engine::makeAutoreleased<TwistedFateScene>(); }

TwistedFateScene::TwistedFateScene() {
  _members.add("_leftNum", &_leftNum);
  _members.add("_leftNumTomorrow", &_leftNumTomorrow);
  _members.add("_cardsNode", &_cardsNode);
  _members.add("_tipNode", &_tipNode);
  _members.add("_buttonNode", &_buttonNode);
  _members.add("_actionButton", &_actionButton);
}

// The activity bar's item says the same: the game is open while the day's counter is 0.
bool TwistedFateScene::completedToday() const { return User::Self()->getLimits(kDrawLimit) != 0; }

int TwistedFateScene::numOfCardsToDraw() const {
  // Falls to 0 once the day's counter is set, even while _picked still holds the picks just made;
  // updateUI() has to allow for that.
  return completedToday() ? 0 : std::min(User::Self()->loginDay, kMostPicks);
}

// Counts one login day more under the same cap and ignores today's counter, as that one belongs to
// today.
int TwistedFateScene::numOfCardsToDrawTomorrow() const { return std::min(User::Self()->loginDay + 1, kMostPicks); }

void TwistedFateScene::onEnter() {
  InputLayer::onEnter();
  _model = UserModel::make();
  if (completedToday()) {
    // Gives 0, because the day's draw is already done.
    _picked = numOfCardsToDraw();
    _state = kDrawn;
  } else {
    _picked = 0;
    // The cards stay hidden until the transition is over, and the button stays disabled until the
    // "Start" animation has ended; onEnterTransitionFinished() reverses both.
    shop_layout::show(_cardsNode, false);
    shop_layout::show(_tipNode, false);
    if (_actionButton) _actionButton->setEnabled(false);
    _state = kWaiting;
    manager()->showActivityIndicator();
    _model->getTwistedFateCandidates();
  }
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kGotDrawCardsCandidates, [this](engine::RefCounted*) { onGotCandidates(); });
  notifier.observe(this, notification::kGetDrawCardsCandidatesFailed,
                   [this](engine::RefCounted* payload) { onGetCandidatesFailed(textOf(payload)); });
  notifier.observe(this, notification::kDrawnTwistedFateCards, [this](engine::RefCounted*) { onGotCards(); });
  notifier.observe(this, notification::kDrawTwistedFateCardFailed,
                   [this](engine::RefCounted* payload) { onGetCardsFailed(textOf(payload)); });
  updateUI();
}

void TwistedFateScene::onEnterTransitionFinished() {
  InputLayer::onEnterTransitionFinished();
  // With the day's draw done, onEnter() hid nothing, so there is nothing to bring back.
  if (completedToday()) return;
  shop_layout::show(_cardsNode, true);
  // The animation may end after the scene is gone, so its callback holds a weak reference and
  // tests it.
  engine::WeakRef<TwistedFateScene> self(this);
  playCCBAnimation(this, "Start", CallbackHelper::create([self] {
                     if (TwistedFateScene* s = self.get(); s && s->_actionButton) s->_actionButton->setEnabled(true);
                   }));
}

void TwistedFateScene::onExit() {
  // The observers capture a bare this and must be removed before the scene can be freed.
  engine::Notifier::shared().removeAll(this);
  InputLayer::onExit();
}

void TwistedFateScene::onGotCandidates() {
  manager()->hideActivityIndicator();
  PvEServerResponse reply(_model ? _model->lastReply() : Json::Value());
  _candidates = reply.getloginDailyRewards();
  auto next = _candidates.begin();
  // Cards are found by the tags 1, 2, 3 and so on. The first tag without a card ends the dealing;
  // candidates left over stay in _candidates and still count in onGotCards().
  if (_cardsNode)
    for (int tag = 1; next != _candidates.end(); ++tag, ++next) {
      auto* card = dynamic_cast<TwistedFateCard*>(_cardsNode->childByTag(tag));
      if (!card) break;
      card->resetCard(this, next->first, next->second);
    }
  // From here on the cards accept taps.
  _state = kPicking;
  updateUI();
}

void TwistedFateScene::drawnOneCard() {
  // With 3 picks allowed, the first two leave the state at kPicking and the third makes it
  // kAllPicked; a fourth changes nothing and brings up the hint.
  if (_picked < numOfCardsToDraw()) {
    ++_picked;
    if (_picked == numOfCardsToDraw()) _state = kAllPicked;
    updateUI();
    return;
  }
  showHint("error43");
}

void TwistedFateScene::withDrawnOneCard() {
  --_picked;
  // Taking back one of 3 picks leaves 2, which reopens picking and blocks the draw until the third
  // is made again.
  if (_picked < numOfCardsToDraw()) _state = kPicking;
  updateUI();
}

void TwistedFateScene::actionClicked(engine::Node*) {
  // The draw is sent just when the allowance is used up; before that the player gets a hint. The
  // state stays kAllPicked until the reply, so after a failure the button can send the draw again.
  if (_state == kPicking) {
    showHint("error44");
  } else if (_state == kAllPicked && _model) {
    manager()->showActivityIndicator();
    _model->drawTwistedFateCards();
  }
  updateUI();
}

void TwistedFateScene::onGotCards() {
  manager()->hideActivityIndicator();
  // Set before the cards are revealed: their callbacks call choose(), which in kAllPicked would
  // report a further pick and raise the hint.
  _state = kDrawn;
  PvEServerResponse reply(_model ? _model->lastReply() : Json::Value());
  std::list<std::pair<int, int>> won = reply.getDroppedList();
  std::list<std::pair<int, int>> rest;
  // Splits off the prizes not won, matching by item id and ignoring the count. Candidates 11, 12,
  // 13, 14 with 12 and 14 won leave 11 and 13, in their old order.
  for (const auto& candidate : _candidates)
    if (std::none_of(won.begin(), won.end(), [&](const auto& w) { return w.first == candidate.first; }))
      rest.push_back(candidate);
  auto nextWon = won.begin();
  auto nextRest = rest.begin();
  int cards = _cardsNode ? static_cast<int>(_cardsNode->childCount()) : 0;
  // Won prizes go to the chosen cards and the rest to the others, both in tag order. If cards 1
  // and 2 were chosen in the example above, they now show 12 and 14 whatever they held before. A
  // tag without a card is skipped and uses up no prize.
  for (int tag = 1; tag <= cards; ++tag) {
    auto* card = dynamic_cast<TwistedFateCard*>(_cardsNode->childByTag(tag));
    if (!card) continue;
    // The animation and the delayed turn can finish after the card is gone, hence the weak
    // reference in both callbacks.
    engine::WeakRef<TwistedFateCard> held(card);
    if (card->isChosen()) {
      // A short list leaves the card with its candidate.
      if (nextWon != won.end()) {
        card->resetCard(this, nextWon->first, nextWon->second);
        ++nextWon;
      }
      playCCBAnimation(card, "CheckCard", CallbackHelper::create([held] {
                         if (TwistedFateCard* c = held.get()) {
                           c->choose();
                           c->addGot();
                         }
                       }));
    } else {
      if (nextRest != rest.end()) {
        card->resetCard(this, nextRest->first, nextRest->second);
        ++nextRest;
      }
      // Cards not chosen turn over after kTurnDelay, and the mask goes on at that moment.
      card->after("turn", kTurnDelay, [held](float) {
        if (TwistedFateCard* c = held.get()) c->addMask();
      });
    }
  }
  updateUI();
}

void TwistedFateScene::onGetCandidatesFailed(const std::string& text) { errorO(text); }

void TwistedFateScene::onGetCardsFailed(const std::string& text) { errorO(text); }

void TwistedFateScene::errorO(const std::string& text) {
  // Shared end of both failures: the spinner goes and the server's text is shown, while the state
  // is left as it was.
  manager()->hideActivityIndicator();
  manager()->showMessageBox(text);
}

void TwistedFateScene::showHint(const char* key) {
  if (HintDialog* hint = HintDialog::make(localizedString(key))) {
    addChild(hint);
    hint->show();
  }
}

void TwistedFateScene::updateUI() {
  // Can be negative: after 3 picks, once the day's counter is set, it is 0 - 3 = -3, which is
  // shown as 0.
  int left = numOfCardsToDraw() - _picked;
  if (_leftNum) setLabelText(_leftNum, std::to_string(left >= 1 ? left : 0));
  if (_leftNumTomorrow) setLabelText(_leftNumTomorrow, std::to_string(numOfCardsToDrawTomorrow()));
  // The button is offered in both picking states, so that pressing it too early can explain itself
  // through the hint in actionClicked().
  bool picking = _state == kPicking || _state == kAllPicked;
  shop_layout::show(_buttonNode, picking);
  shop_layout::show(_tipNode, _state == kDrawn);
}

void TwistedFateScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

engine::ActionBinder::TapHandler TwistedFateScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names meant for another target, and unknown names, get an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "actionClicked") return [this](engine::Node* sender) { actionClicked(sender); };
  return {};
}

bool TwistedFateScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
