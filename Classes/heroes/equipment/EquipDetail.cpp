/*
 * Builds the equipment pop-up from one of three layouts and keeps it in step with its model. A
 * make call loads the layout, creates the model from the piece, subscribes to two model
 * notifications, strips the widgets the mode does not use and then fills the rest. Put on, take
 * off and sell go to the model, and the dialog changes itself when the matching notification
 * arrives. Left and right instead schedule the opener's callback and close at once. The layout and
 * the mode decide which widgets exist, so the filling code has to accept null members.
 */
#include "heroes/equipment/EquipDetail.h"

#include <map>
#include <vector>

#include "base/LoadCCB.h"
#include "data/Card.h"
#include "data/EquipPrototype.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/services/Notifier.h"
#include "heroes/HeroRowList.h"
#include "heroes/bag/SellConfirmDialog.h"
#include "heroes/equipment/EquipChangeUser.h"
#include "heroes/equipment/EquipModel.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"

namespace {

// Child tags inside one attribute row; the rows themselves are tagged 1, 2, 3 and so on under
// _attributes.
constexpr int kRowNameTag = 1;
constexpr int kRowValueTag = 2;

// Three modes share one layout, which is why removeModeNodes has to trim it after loading.
const std::map<std::string, const char*>& layoutsByMode() {
  static const std::map<std::string, const char*> layouts = {
      {EquipDetail::kChangeMode, "CCBPublish/CCB/CheckEquit_New.ccbi"},
      {EquipDetail::kImproveMode, "CCBPublish/CCB/CheckEquit_New.ccbi"},
      {EquipDetail::kEquipListMode, "CCBPublish/CCB/CheckEquit_New.ccbi"},
      {EquipDetail::kCombineResultMode, "CCBPublish/CCB/EquipCombineSuccess_New.ccbi"},
      {EquipDetail::kDefaultMode, "CCBPublish/CCB/CheckEquip_Default.ccbi"},
  };
  return layouts;
}

// Takes the member by reference so that it becomes null together with the removal. The pointers
// are not retained, so a later setShown or setEnabled on a stale one could touch a destroyed node.
template <class T>
void removeNode(T*& node) {
  if (node) node->removeFromParent(true);
  node = nullptr;
}

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

void setEnabled(engine::ImageTapItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

}  // namespace

EquipDetail* EquipDetail::create() { return engine::makeAutoreleased<EquipDetail>(); }

// Pairs each widget pointer with the name bindMember receives while the layout loads. A name the
// layout does not use leaves its pointer null.
EquipDetail::EquipDetail() {
  _members.add("_name", &_name);
  _members.add("_icon", &_icon);
  _members.add("_rarity", &_rarity);
  _members.add("_level", &_level);
  _members.add("_attributes", &_attributes);
  _members.add("_gold", &_gold);
  _members.add("_goldMulti", &_goldMulti);
  _members.add("_takeOffMenuItem", &_takeOffMenuItem);
  _members.add("_takeOffLabel", &_takeOffLabel);
  _members.add("_putOnLabel", &_putOnLabel);
  _members.add("_sellButton", &_sellButton);
  _members.add("_sellLabel", &_sellLabel);
  _members.add("_card", &_card);
  _members.add("_cardRarity", &_cardRarity);
  _members.add("_leftButton", &_leftButton);
  _members.add("_changeLabel", &_changeLabel);
  _members.add("_centerButton", &_centerButton);
  _members.add("_equipLabel", &_equipLabel);
  _members.add("_rightButton", &_rightButton);
  _members.add("_improveLabel", &_improveLabel);
  _members.add("_contImproveLabel2", &_contImproveLabel2);
  _members.add("_improveInfoNode", &_improveInfoNode);
  _members.add("_maxLvHint", &_maxLvHint);
}

// The observers registered in make capture a raw pointer to this dialog, so they have to go before
// it does.
EquipDetail::~EquipDetail() { engine::Notifier::shared().removeAll(this); }

// The dynamic_cast also yields null when the layout's root turns out to be another kind of node.
EquipDetail* EquipDetail::make(const std::string& mode) {
  auto layout = layoutsByMode().find(mode);
  if (layout == layoutsByMode().end()) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "EquipDetail: unknown mode %s", mode.c_str());
    return nullptr;
  }
  return dynamic_cast<EquipDetail*>(loadCCB(layout->second, "EquipDetail", EquipDetailLoader::loader()));
}

// The order matters: _mode and _model come first because trimming and filling both depend on them,
// and trimming precedes filling so that no text goes into widgets about to be removed.
EquipDetail* EquipDetail::make(const std::string& mode, const Equip& piece) {
  EquipDetail* dialog = make(mode);
  if (!dialog) return nullptr;
  dialog->_mode = mode;
  dialog->_model = EquipModel::make(piece);
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(dialog, EquipModel::kEquipPutOnTookOff, [dialog](engine::RefCounted*) { dialog->putOnTookOff(); });
  notifier.observe(dialog, EquipModel::kEquipSold, [dialog](engine::RefCounted*) { dialog->sold(); });
  dialog->removeModeNodes();
  dialog->updateCommonUI();
  return dialog;
}

EquipDetail* EquipDetail::make(const std::string& mode, const Equip& piece, CallbackHelper* left,
                               CallbackHelper* right) {
  EquipDetail* dialog = make(mode, piece);
  if (dialog) dialog->setCallbacks(left, right);
  return dialog;
}

EquipDetail* EquipDetail::makeForChange(const Equip& piece, CallbackHelper* change, CallbackHelper* improve) {
  return make(kChangeMode, piece, change, improve);
}

EquipDetail* EquipDetail::makeForImprove(const Equip& piece, CallbackHelper* left, CallbackHelper* right) {
  return make(kImproveMode, piece, left, right);
}

// The target is stored after the dialog is filled, which is early enough because only
// centerButtonClicked reads it.
EquipDetail* EquipDetail::makeForEquipList(const Equip& piece, int heroUid, int position) {
  EquipDetail* dialog = make(kEquipListMode, piece);
  if (!dialog) return nullptr;
  dialog->_targetHeroUid = heroUid;
  dialog->_targetPosition = position;
  return dialog;
}

EquipDetail* EquipDetail::makeForCombineResult(const Equip& piece, CallbackHelper* left, CallbackHelper* right) {
  return make(kCombineResultMode, piece, left, right);
}

EquipDetail* EquipDetail::makeForCheck(const Equip& piece) { return make(kDefaultMode, piece); }

// Default mode skips the gold and wearer part of updateCommonUI, so the id, passive and attributes
// are all this made-up piece needs.
EquipDetail* EquipDetail::makeForEquipProto(const EquipPrototype* prototype) {
  if (!prototype) return nullptr;
  Equip piece;
  piece.equipId = prototype->getId();
  piece.passiveID = prototype->passiveID;
  piece.getAttribute() = prototype->attributes;
  return make(kDefaultMode, piece);
}

// Change and improve modes keep the left and right buttons and differ in whether _changeLabel or
// _improveLabel survives. List mode keeps only the center button with its label. The other two
// modes have layouts of their own and lose nothing here.
void EquipDetail::removeModeNodes() {
  if (_mode == kChangeMode) {
    removeNode(_centerButton);
    removeNode(_equipLabel);
    removeNode(_improveLabel);
  } else if (_mode == kImproveMode) {
    removeNode(_centerButton);
    removeNode(_equipLabel);
    removeNode(_changeLabel);
  } else if (_mode == kEquipListMode) {
    removeNode(_leftButton);
    removeNode(_changeLabel);
    removeNode(_rightButton);
    removeNode(_improveLabel);
    removeNode(_contImproveLabel2);
    removeNode(_takeOffMenuItem);
    removeNode(_takeOffLabel);
    removeNode(_putOnLabel);
    removeNode(_sellButton);
    removeNode(_sellLabel);
  }
}

// The members retain the helpers, so these stay valid until a button is tapped even if the opener
// lets go of them.
void EquipDetail::setCallbacks(CallbackHelper* left, CallbackHelper* right) {
  _left = left;
  _right = right;
}

// Either call below may release the last reference to the dialog; keep holds it alive until the
// function returns.
void EquipDetail::quitUI() {
  engine::Retained<EquipDetail> keep(this);
  onComplete();
  removeFromParent(true);
}

// False for the combine-result and default modes, which show a piece without its gold or wearer.
bool EquipDetail::managesPiece() const {
  return _mode == kImproveMode || _mode == kChangeMode || _mode == kEquipListMode;
}

// Counts the rows by consecutive tags, so a gap in the tags ends the count. The last row is
// reserved for the passive: with 5 rows and 3 lines, rows 1 to 3 are filled, row 4 is hidden and
// row 5 takes the passive; with 6 lines, only the first 4 appear. Uses _model, so updateCommonUI
// has to check it first.
void EquipDetail::fillAttributes(const Equip& piece) {
  if (!_attributes) return;
  int rows = 0;
  while (_attributes->childByTag(rows + 1)) ++rows;
  if (rows == 0) return;
  std::vector<std::string> lines = piece.getAttributes(false);
  for (int i = 1; i < rows; ++i) {
    engine::Node* row = _attributes->childByTag(i);
    if (static_cast<std::size_t>(i) > lines.size()) {
      row->setVisible(false);
      continue;
    }
    const std::string& line = lines[static_cast<std::size_t>(i - 1)];
    // A line such as "Attack#120" splits into "Attack" and "120". Without a '#', find returns
    // npos, the whole line becomes the name and the value stays empty.
    auto hash = line.find('#');
    row->setVisible(true);
    setLabelText(row->childByTag(kRowNameTag), line.substr(0, hash));
    setLabelText(row->childByTag(kRowValueTag), hash == std::string::npos ? std::string() : line.substr(hash + 1));
  }
  engine::Node* passiveRow = _attributes->childByTag(rows);
  bool hasPassive = piece.passiveID >= 1;
  passiveRow->setVisible(hasPassive);
  std::string passive = hasPassive ? _model->getPassiveAttributeText() : std::string();
  // The passive goes into a single label, so the first '#' is dropped rather than split on: "Crit
  // +#5" becomes "Crit +5".
  auto hash = passive.find('#');
  if (hash != std::string::npos) passive.erase(hash, 1);
  setLabelText(passiveRow->childByTag(kRowNameTag), passive);
}

// Sets both the worn and the unworn state, because it runs again after the piece has moved. The
// wearer is looked up only once cardId is known to be positive.
void EquipDetail::fillWearer(const Equip& piece) {
  bool worn = piece.cardId > 0;
  if (_mode != kEquipListMode) {
    setShown(_takeOffLabel, worn);
    setShown(_putOnLabel, !worn);
  }
  setShown(_card, worn);
  setShown(_cardRarity, worn);
  if (!worn) return;
  const Card& wearer = User::Self()->getCardByUID(piece.cardId);
  if (_card) {
    // Without an icon the sprite keeps the texture it already has.
    if (engine::Texture* icon = wearer.getSmallIconTexture()) _card->setTexture(icon);
  }
  if (_cardRarity) _cardRarity->setRatity(static_cast<ERarity::Enum>(wearer.rarity));
}

// Runs at creation and again after each move of a piece. If the prototype row is missing, the
// icon, name, rarity, level and attributes stay as they were, but the gold, wearer and buttons are
// still updated.
void EquipDetail::updateCommonUI() {
  if (!_model) return;
  const Equip& piece = _model->getEquip();
  if (const EquipPrototype* row = _model->getPrototype()) {
    if (_icon) _icon->setTexture(row->getIconTexture());
    setLabelText(_name, row->getLocalizedName());
    if (_rarity) _rarity->setRatity(row->getRarity());
    setLabelText(_level, std::to_string(piece.equipLevel));
    fillAttributes(piece);
  }
  if (!managesPiece()) return;
  setLabelText(_gold, std::to_string(piece.enhancedEquipmentGold));
  setLabelText(_goldMulti, std::to_string(piece.lastEnhancedEquipmentGold));
  fillWearer(piece);
  bool canImprove = _model->canImprove();
  // In improve mode both buttons improve, so both are disabled at the cap and the hint replaces
  // the cost. In change mode only the right one improves; the left one swaps the piece and stays
  // usable at any level.
  if (_mode == kImproveMode) {
    setShown(_improveInfoNode, canImprove);
    setShown(_maxLvHint, !canImprove);
    setEnabled(_leftButton, canImprove);
    setEnabled(_rightButton, canImprove);
  } else if (_mode == kChangeMode) {
    setShown(_improveInfoNode, false);
    setShown(_maxLvHint, !canImprove);
    setEnabled(_rightButton, canImprove);
  } else {
    setShown(_improveInfoNode, false);
    setShown(_maxLvHint, false);
  }
}

// The parameter refers to _left or _right inside this dialog, so it has to be used before quitUI,
// which may end the dialog's life.
void EquipDetail::runAndQuit(engine::Retained<CallbackHelper>& callback) {
  if (callback) callback->scheduleOnce();
  quitUI();
}

void EquipDetail::leftButtonClicked(engine::Node*) { runAndQuit(_left); }

void EquipDetail::rightButtonClicked(engine::Node*) { runAndQuit(_right); }

// Does not close the dialog; putOnTookOff does that in list mode once the model reports the move.
void EquipDetail::centerButtonClicked(engine::Node*) {
  if (_model) _model->putOnForCard(_targetHeroUid, _targetPosition);
}

// One button with two meanings: a worn piece is taken off at once, an unworn one opens the hero
// chooser. The chooser shares this dialog's model, so its result comes back through the same
// notification.
void EquipDetail::takeOffClicked(engine::Node*) {
  if (!_model) return;
  if (_model->getEquip().cardId > 0) {
    _model->takeOff();
    return;
  }
  EquipChangeUser* chooser = EquipChangeUser::make(_model);
  if (!chooser || !parent()) return;
  chooser->setOnDisplayDelegate(
      [](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("equip-changeuser"); });
  chooser->setOnCompleteCallback(
      CallbackHelper::create([] { GameManager::sharedGameManager()->launchTutorialFromUI("equip-changeuser-close"); }));
  // Added to the parent, beside this dialog, so that closing the dialog does not remove the
  // chooser with it.
  parent()->addChild(chooser);
  chooser->show();
}

void EquipDetail::sellClicked(engine::Node*) {
  if (!_model || !parent()) return;
  // The callback holds the model instead of the dialog, so a confirmed sale still works if this
  // dialog has closed in the meantime.
  std::shared_ptr<EquipModel> model = _model;
  SellConfirmDialog* confirm =
      SellConfirmDialog::make(model, CallbackHelper::create([model] { model->sell(); }), nullptr);
  if (!confirm) return;
  parent()->addChild(confirm);
  confirm->show(0);
}

void EquipDetail::closeClicked(engine::Node*) { quitUI(); }

// Called for a move made through any equipment model, not just this dialog's own. List mode has
// done its job after a move and closes.
void EquipDetail::putOnTookOff() {
  updateCommonUI();
  if (_mode == kEquipListMode) {
    quitUI();
    return;
  }
  // Has to follow updateCommonUI, since fillWearer shows one of the two labels again. Improve mode
  // keeps the button, so the piece can be put on or taken off repeatedly.
  if (_mode != kImproveMode) {
    setShown(_takeOffMenuItem, false);
    setShown(_takeOffLabel, false);
    setShown(_putOnLabel, false);
  }
}

// The hint is attached to the parent because quitUI removes this dialog along with its children.
void EquipDetail::sold() {
  if (parent()) {
    HintDialog* hint = HintDialog::make(localizedString("error22"));
    if (hint) {
      parent()->addChild(hint);
      hint->show();
    }
  }
  quitUI();
}

// Names aimed at another target are refused, so only this dialog's own widgets land in its
// members.
bool EquipDetail::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// The table holds member pointers and is shared by all dialogs; the returned handler adds the
// instance. It captures a raw this, so it must not be called after the dialog is gone. Unknown
// names get an empty handler.
engine::ActionBinder::TapHandler EquipDetail::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  static const std::map<std::string, void (EquipDetail::*)(engine::Node*)> actions = {
      {"closeClicked", &EquipDetail::closeClicked},
      {"leftButtonClicked", &EquipDetail::leftButtonClicked},
      {"centerButtonClicked", &EquipDetail::centerButtonClicked},
      {"rightButtonClicked", &EquipDetail::rightButtonClicked},
      {"takeOffClicked", &EquipDetail::takeOffClicked},
      {"sellClicked", &EquipDetail::sellClicked},
  };
  auto action = actions.find(name);
  if (action == actions.end()) return {};
  auto method = action->second;
  return [this, method](engine::Node* sender) { (this->*method)(sender); };
}

// Buttons use the same name table as taps, with the handler converted to the button form.
engine::ActionBinder::ButtonHandler EquipDetail::bindButton(engine::RefCounted* target, const std::string& name) {
  return HeroRowList::buttonOf(bindTap(target, name));
}
