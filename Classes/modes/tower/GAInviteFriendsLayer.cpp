/*
 * Shows the heroes that can be borrowed in two lists, friends and strangers, with one visible at a
 * time. init links the delegates to this screen, and onLayoutLoaded then builds both tables and
 * has setFriendState sort the tower state's entries into two index lists. Choosing an entry goes
 * through pick, which asks for confirmation, hands the index to _delegate and leaves the screen.
 * The two tab buttons swap the tables and the empty notice.
 */
#include "modes/tower/GAInviteFriendsLayer.h"

#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "data/ReadJsonValue.h"
#include "engine/base/Log.h"
#include "modes/tower/GADialogue.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

engine::Scene* GAInviteFriendsLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneGAInviteFriends);
  // If the layout fails to load, the caller still gets a tagged scene, only without content.
  if (engine::Node* root = loadCCB(kLayout, "GAInviteFriendsLayer", GAInviteFriendsLayerLoader::loader()))
    scene->addChild(root);
  return scene;
}

GAInviteFriendsLayer* GAInviteFriendsLayer::create() { return engine::makeAutoreleased<GAInviteFriendsLayer>(); }

GAInviteFriendsLayer::GAInviteFriendsLayer() {
  _members.add("_userFriendTableViewNode", &_userFriendTableViewNode);
  _members.add("_randomFriendTableViewNode", &_randomFriendTableViewNode);
  _members.add("_button1", &_button1);
  _members.add("_button2", &_button2);
  _members.add("_emptyTag", &_emptyTag);
}

bool GAInviteFriendsLayer::init() {
  if (!engine::InputLayer::init()) return false;
  // The owner is set before onLayoutLoaded passes these delegates to the tables.
  _userFriendDelegate.setOwner(this);
  _randomFriendDelegate.setOwner(this);
  return true;
}

engine::CellList* GAInviteFriendsLayer::makeTable(engine::Node* anchor, GAFriendListDelegate* source) {
  // The table becomes a sibling of its anchor, so without a parent there is nowhere to put it.
  // Sharing the parent also lets the anchor's position be used unchanged.
  if (!anchor || !anchor->parent()) return nullptr;
  // The table works with a pointer to a delegate that is a member of this screen, so it must not
  // be used after the screen is gone.
  engine::CellList* table = engine::CellList::create(source, anchor->contentSize());
  if (!table) return nullptr;
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setListener(source);
  table->setPosition(anchor->position());
  anchor->parent()->addChild(table);
  return table;
}

void GAInviteFriendsLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  _userFriendTable = makeTable(_userFriendTableViewNode, &_userFriendDelegate);
  _randomFriendTable = makeTable(_randomFriendTableViewNode, &_randomFriendDelegate);
  showNode(_userFriendTable.get(), true);
  showNode(_randomFriendTable.get(), false);
  // The disabled button marks the list on display, so these two states have to agree with the
  // table visibility above.
  if (_button1) _button1->setEnabled(false);
  if (_button2) _button2->setEnabled(true);
  // Comes last because it reloads the tables created above.
  setFriendState();
}

void GAInviteFriendsLayer::setFriendState() {
  // Cleared first so that a repeated call does not list entries twice.
  _friendIndexes.clear();
  _strangerIndexes.clear();
  const Json::Value& friends = GeocentricAdventureScene::_value["friends"];
  if (friends.isArray()) {
    for (const Json::Value& entry : friends) {
      // Heroes without HP cannot be borrowed and are left out; a missing curHP reads as 0 and has
      // the same effect.
      if (!entry.isObject() || readJsonValue("curHP", entry, 0) < 1) continue;
      // This is the entry's own "index" field, not its position in the array, and the two can
      // differ once entries are skipped.
      const int index = readJsonValue("index", entry, 0);
      // A missing status reads as -1 and ends in the default case, so the entry is logged and
      // appears in neither list.
      switch (readJsonValue("friendStatus", entry, -1)) {
        case 1:
          _friendIndexes.push_back(index);
          break;
        case 0:
          _strangerIndexes.push_back(index);
          break;
        default:
          engine::Log::write(engine::LogLevel::Debug, "GAInviteFriends", "Wrong Type!");
      }
    }
  }
  // Only friends are counted: the notice belongs to the friend list, even when strangers are
  // available.
  _friendsEmpty = _friendIndexes.empty();
  if (_friendsEmpty) showNode(_emptyTag, true);
  if (_userFriendTable) _userFriendTable->reloadData();
  if (_randomFriendTable) _randomFriendTable->reloadData();
}

void GAInviteFriendsLayer::pick(int index) {
  GADialogue* dialog = GADialogue::make("CallFriend");
  if (!dialog) return;
  // The callback may run after this screen is gone, so it holds a weak reference and then does
  // nothing.
  engine::WeakRef<GAInviteFriendsLayer> self(this);
  dialog->setConfirmCallback(CallbackHelper::create([self, index] {
    GAInviteFriendsLayer* screen = self.get();
    if (!screen) return;
    // The choice is reported before the pop, while the screen and its _delegate still exist.
    if (screen->_delegate) screen->_delegate(index);
    GameManager::sharedGameManager()->popScene(kTransitionFadeBack);
  }));
  addChild(dialog);
  dialog->show();
}

void GAInviteFriendsLayer::onClickClose(engine::Node*) {
  GameManager::sharedGameManager()->popScene(kTransitionFadeBack);
}

void GAInviteFriendsLayer::onClickUserFriendButton(engine::Node*) {
  // An enabled button means the other list is showing; a tap on the current tab skips the swap.
  if (_button1 && _button1->isEnabled()) {
    _button1->setEnabled(false);
    if (_button2) _button2->setEnabled(true);
    showNode(_userFriendTable.get(), true);
    showNode(_randomFriendTable.get(), false);
  }
  if (_friendsEmpty) showNode(_emptyTag, true);
}

void GAInviteFriendsLayer::onClickRandomFriendButton(engine::Node*) {
  if (_button2 && _button2->isEnabled()) {
    if (_button1) _button1->setEnabled(true);
    _button2->setEnabled(false);
    showNode(_userFriendTable.get(), false);
    showNode(_randomFriendTable.get(), true);
  }
  // The notice speaks of friends, so it is hidden while strangers are shown;
  // onClickUserFriendButton brings it back.
  if (_friendsEmpty) showNode(_emptyTag, false);
}

bool GAInviteFriendsLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler GAInviteFriendsLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler is returned for other targets and unknown names; the names compared below
  // have to match those in the layout.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickClose") return [this](engine::Node* sender) { onClickClose(sender); };
  if (name == "onClickUserFriendButton") return [this](engine::Node* sender) { onClickUserFriendButton(sender); };
  if (name == "onClickRandomFriendButton") return [this](engine::Node* sender) { onClickRandomFriendButton(sender); };
  return {};
}
