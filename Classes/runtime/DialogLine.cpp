/*
 * Turns a row of the dialog table into a speech line and walks the chain of rows by their next
 * ids. The row's values are copied at creation; the layout is loaded and filled only when the node
 * is first asked for. After that the same node is returned.
 */
#include "runtime/DialogLine.h"

#include "base/AssetNames.h"
#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/DialogPrototype.h"
#include "data/User.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"

DialogLine* DialogLine::create(int id) {
  const DialogPrototype* row = id == 0 ? nullptr : DBTableBase<DialogPrototype, int>::findByID(id);
  if (!row) return nullptr;
  auto* line = new DialogLine();
  line->_id = row->id;
  line->_nextId = row->nextID;
  line->_side = row->iconRight;
  line->_speakerKind = row->npcType;
  line->_speakerName = row->npcName;
  line->_portrait = row->npcIcon;
  line->_text = row->text;
  return line;
}

// Each call makes a new line for the caller to own.
DialogLine* DialogLine::getNextDialogLine() const { return _nextId == 0 ? nullptr : create(_nextId); }

engine::Node* DialogLine::getLineNode() {
  if (_node) return _node.get();
  _node = loadCCB(kLayout);
  if (!_node) return nullptr;
  engine::Node* panels = nodeByTagPath(_node.get(), {1});
  if (!panels) return _node.get();
  // The layout holds both panels and one is removed: side 1 keeps panel 1, while 2, 0 or another
  // value keeps panel 2.
  const int kept = _side == 1 ? 1 : 2;
  if (engine::Node* other = panels->childByTag(kept == 1 ? 2 : 1)) other->removeFromParent(true);
  fillPanel(panels->childByTag(kept));
  return _node.get();
}

void DialogLine::fillPanel(engine::Node* panel) const {
  if (!requireNode<engine::Node>(panel)) return;
  engine::Node* name = panel->childByTag(2);
  if (_speakerKind == kPlayer) {
    setLabelText(name, User::Self()->roleName);
  } else {
    setLabelText(name, _speakerName);
    if (auto* portrait = dynamic_cast<engine::Sprite*>(panel->childByTag(1))) {
      std::string file = asset_names::fileName("", _portrait, ".png", "story portrait");
      // With no file name the portrait of the layout stays.
      if (!file.empty()) portrait->setTexture(engine::Textures::shared().add(file));
    }
    if (_speakerKind != kNamedSpeaker && name) name->setColor(engine::Rgb::Black);
  }
  setLabelText(panel->childByTag(3), _text);
}
