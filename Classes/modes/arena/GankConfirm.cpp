/*
 * Builds a dialog from a layout and fills it with one opponent. The layout loader hands each named
 * node to bindMember, which stores it in the field registered in the constructor, so fill can run
 * after loading has bound them. Nodes the given kind or hero count does not need are taken out of
 * the tree and their fields nulled. A tap on the button reaches confirmClicked through bindTap.
 */
#include "modes/arena/GankConfirm.h"

#include <vector>

#include "base/LoadCCB.h"
#include "engine/ui/Textures.h"

namespace {

template <class T>
void removeNode(T*& node) {
  // The pointer is taken by reference so that the caller's own field becomes null and cannot
  // dangle once the tree releases the node.
  if (node) node->removeFromParent(true);
  node = nullptr;
}

}  // namespace

GankConfirm* GankConfirm::create() { return engine::makeAutoreleased<GankConfirm>(); }

GankConfirm::GankConfirm() {
  _members.add("_name", &_name);
  _members.add("_level", &_level);
  for (int i = 0; i < kSlots; ++i) {
    _members.add("_icon" + std::to_string(i + 1), &_icons[static_cast<std::size_t>(i)]);
    _members.add("_rarity" + std::to_string(i + 1), &_rarities[static_cast<std::size_t>(i)]);
  }
  _members.add("_gankHint1", &_gankHint1);
  _members.add("_gankHint2", &_gankHint2);
  _members.add("_robHint1", &_robHint1);
}

GankConfirm* GankConfirm::make() {
  return dynamic_cast<GankConfirm*>(loadCCB(kLayout, "GankConfirm", GankConfirmBuilderLoader::loader()));
}

GankConfirm* GankConfirm::make(const std::string& kind, const RobPlayer& opponent) {
  GankConfirm* dialog = make();
  if (dialog) dialog->fill(kind, opponent);
  return dialog;
}

void GankConfirm::fill(const std::string& kind, const RobPlayer& opponent) {
  // A kind that is neither "rob" nor "gank" loses all three hints.
  if (kind != "rob") removeNode(_robHint1);
  if (kind != "gank") {
    removeNode(_gankHint1);
    removeNode(_gankHint2);
  }
  setLabelText(_name, opponent.getRoleName());
  setLabelText(_level, std::to_string(opponent.getLevel()));
  const std::vector<std::string> icons = opponent.getIconNames();
  const std::vector<int> rarities = opponent.getRarities();
  for (std::size_t i = 0; i < static_cast<std::size_t>(kSlots); ++i) {
    if (i < icons.size()) {
      // A name that is not plain reads as a missing picture.
      engine::Texture* texture = icons[i].empty() ? nullptr : engine::Textures::shared().add(icons[i]);
      if (_icons[i] && texture) _icons[i]->setTexture(texture);
      if (_rarities[i] && i < rarities.size()) _rarities[i]->setRatity(static_cast<ERarity::Enum>(rarities[i]));
    } else {
      removeNode(_icons[i]);
      removeNode(_rarities[i]);
    }
  }
}

void GankConfirm::confirmClicked(engine::Node*) {
  // Completion may drop the last reference to the dialog, so it is held until removeFromParent has
  // run.
  engine::Retained<GankConfirm> keep(this);
  onComplete();
  removeFromParent(true);
}

bool GankConfirm::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler GankConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "confirmClicked") return {};
  return [this](engine::Node* sender) { confirmClicked(sender); };
}
