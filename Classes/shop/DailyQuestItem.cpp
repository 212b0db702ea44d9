/*
 * Shows one daily quest and carries out its button. make loads the layout, which binds the nodes,
 * then stores the quest and the model and calls fill. The quest's type steers both fill and
 * actionClicked: a scene quest leads to its scene or claims its reward, a refill quest opens the
 * energy dialog. The filling code only hides nodes and never shows them again, so it expects a
 * freshly loaded row.
 */
#include "shop/DailyQuestItem.h"

#include "base/LoadCCB.h"
#include "data/DailyQuestPrototype.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/UserModel.h"
#include "shop/DailyQuestModel.h"

namespace {

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// These are the types QuestSceneDict sends to the world map; the two have to be kept in step.
bool isWorldMapQuest(const std::string& type) { return type == "21" || type == "22" || type == "23" || type == "24"; }

}  // namespace

// Keyed by the part of the event type before its ";". The map also serves as the test for a scene
// quest, so adding a key here changes both how such a row is filled and what its button does.
const std::map<std::string, int> DailyQuestItem::QuestSceneDict = {
    {"11", kSceneMainMenu},  {"12", kSceneMainMenu},  {"21", kSceneWorldMap},  {"22", kSceneWorldMap},
    {"23", kSceneWorldMap},  {"24", kSceneWorldMap},  {"31", kSceneRobMain},   {"32", kSceneNotice},
    {"33", kSceneLadder},    {"34", kSceneFriend},    {"41", kSceneEquipMain}, {"42", kSceneEquipMain},
    {"43", kSceneEquipMain}, {"51", kSceneInhibitor}, {"52", kSceneInhibitor}, {"61", kSceneBag},
    {"62", kSceneBag},       {"71", kSceneLottery},   {"72", kSceneLottery},   {"73", kSceneLottery},
};

bool DailyQuestItem::isSceneAction(const std::string& type) { return QuestSceneDict.count(type) != 0; }

bool DailyQuestItem::isRefillAction(const std::string& type) {
  return type == std::to_string(kRefillPve) || type == std::to_string(kRefillPvp);
}

// Anything but the PvE type yields "pvp", so the type must have passed isRefillAction first.
std::string DailyQuestItem::inferRefillType(const std::string& type) {
  return type == std::to_string(kRefillPve) ? "pve" : "pvp";
}

DailyQuestItem* DailyQuestItem::create() { return engine::makeAutoreleased<DailyQuestItem>(); }

// DailyQuest can't be built without a row, so a default one stands in until make copies the real
// quest.
DailyQuestItem::DailyQuestItem() : _quest(DailyQuestPrototype()) {
  _members.add("_title", &_title);
  _members.add("_doingDesc", &_doingDesc);
  _members.add("_doneDesc", &_doneDesc);
  _members.add("_goLabel", &_goLabel);
  _members.add("_getLabel", &_getLabel);
  _members.add("_actionMenuItem", &_actionMenuItem);
}

DailyQuestItem* DailyQuestItem::make() {
  return dynamic_cast<DailyQuestItem*>(loadCCB(kLayout, "DailyQuestItem", DailyQuestItemLoader::loader()));
}

// Quest and model are set before fill, which reads the quest. Null when the layout gives no row.
DailyQuestItem* DailyQuestItem::make(const DailyQuest& quest, std::shared_ptr<DailyQuestModel> model) {
  DailyQuestItem* row = make();
  if (!row) return nullptr;
  row->_quest = quest;
  row->_model = std::move(model);
  row->fill();
  return row;
}

// A type that is neither known nor empty gets its title only; its other nodes stay as the layout
// has them.
void DailyQuestItem::fill() {
  setLabelText(_title, _quest.getTitle());
  const std::string type = _quest.getType();
  if (isSceneAction(type)) {
    fillSceneQuest();
  } else if (isRefillAction(type)) {
    fillRefillQuest();
  } else if (type.empty()) {
    // A row without an event type tells nothing to do: its title alone.
    for (engine::Node* node : {static_cast<engine::Node*>(_actionMenuItem), _goLabel, _getLabel, _doingDesc, _doneDesc})
      setShown(node, false);
  }
}

void DailyQuestItem::fillSceneQuest() {
  // Tested before isFinished, so a claimed quest never shows the claim button again; the title and
  // the done text remain.
  if (_quest.received) {
    for (engine::Node* node : {static_cast<engine::Node*>(_actionMenuItem), _goLabel, _getLabel, _doingDesc})
      setShown(node, false);
    setLabelText(_doneDesc, _quest.getDesc());
  } else if (_quest.isFinished()) {
    setShown(_goLabel, false);
    setShown(_doingDesc, false);
    setLabelText(_doneDesc, _quest.getDesc());
    // A finished quest without a reward of its own has nothing to claim, so the button goes too.
    if (_quest.reward == 0) {
      setShown(_getLabel, false);
      setShown(_actionMenuItem, false);
    }
  } else {
    setShown(_getLabel, false);
    setShown(_doneDesc, false);
    setLabelText(_doingDesc, _quest.getDesc());
    // at finds the type here, since fill takes this path only for types in the map.
    int scene = QuestSceneDict.at(_quest.getType());
    // Main menu quests get no go button, and neither do those whose scene is still locked. The
    // lock is not asked about for the main menu.
    if (scene == kSceneMainMenu ||
        GameManager::sharedGameManager()->checkFunctionIsLock(static_cast<SCENE_ID>(scene), false)) {
      setShown(_goLabel, false);
      setShown(_actionMenuItem, false);
    }
  }
}

// The button is left alone even when the quest is finished, which fits actionClicked: it opens the
// refill dialog whatever the progress.
void DailyQuestItem::fillRefillQuest() {
  setShown(_getLabel, false);
  const bool finished = _quest.isFinished();
  setLabelText(finished ? _doneDesc : _doingDesc, _quest.getDesc());
  setShown(finished ? _doingDesc : _doneDesc, false);
}

void DailyQuestItem::actionClicked(engine::Node*) {
  const std::string type = _quest.getType();
  engine::Scene* running = engine::Stage::shared().running();
  if (isSceneAction(type) && !_quest.isFinished()) {
    // With a non-zero orderId the world map is not entered; the hint takes its place. If the hint
    // can't be made or no scene is running, the tap does nothing.
    if (isWorldMapQuest(type) && User::Self()->orderId != 0) {
      HintDialog* hint = running ? HintDialog::make(localizedString("error24")) : nullptr;
      if (!hint) return;
      running->addChild(hint);
      hint->show();
      return;
    }
    GameManager::sharedGameManager()->replaceSceneWithID(QuestSceneDict.at(type), kTransitionFadeBack);
  } else if (isSceneAction(type)) {
    // Reached only by a finished scene quest. Whether the reward was already taken is not tested
    // here; fillSceneQuest hides the button in that case. Without a model nothing is claimed.
    if (_model) _model->getQuestReward(_quest.id);
  } else if (isRefillAction(type)) {
    RefillEnergyConfirmDialog* dialog = RefillEnergyConfirmDialog::make(UserModel::make(), inferRefillType(type));
    // The dialog needs a running scene to hang on; without one the tap has no effect.
    if (!dialog || !running) return;
    running->addChild(dialog);
    dialog->show();
  }
}

engine::Node* DailyQuestItem::boundMember(const std::string& name) const {
  const std::pair<const char*, engine::Node*> members[] = {
      {"_title", _title},     {"_doingDesc", _doingDesc}, {"_doneDesc", _doneDesc},
      {"_goLabel", _goLabel}, {"_getLabel", _getLabel},   {"_actionMenuItem", _actionMenuItem}};
  for (const auto& [key, node] : members)
    if (name == key) return node;
  return nullptr;
}

engine::ActionBinder::TapHandler DailyQuestItem::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "actionClicked") return {};
  // The handler holds a plain pointer to this row, so it must not be called once the row is gone.
  return [this](engine::Node* sender) { actionClicked(sender); };
}

bool DailyQuestItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
