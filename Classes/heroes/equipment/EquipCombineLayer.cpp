/*
 * Runs the panel where a recipe's materials are matched with pieces the player owns. fill picks a
 * starting piece for each material and records its database id in the slot map, which the later
 * steps share. Tapping a filled slot opens a list of alternatives, and the list reports back
 * through equipCellSelectedFromList, which replaces that slot's id and widgets. Confirming hands
 * the panel to the equipment screen, which can read the chosen ids from it, and then removes the
 * panel.
 */
#include "heroes/equipment/EquipCombineLayer.h"

#include <algorithm>
#include <list>

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/EquipCombinePrototype.h"
#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipListUI.h"
#include "heroes/equipment/EquipMainScene.h"

namespace {

constexpr const char* kLogTag = "game";
// A slot whose material the player lacks shows dimmed.
constexpr std::uint8_t kDimmedOpacity = 100;

// Clears the caller's pointer as well as removing the node, so later null checks skip a widget
// that may be freed.
template <class T>
void removeNode(T*& node) {
  if (node) node->removeFromParent(true);
  node = nullptr;
}

const EquipPrototype* equipRow(int prototypeId) { return DBTableBase<EquipPrototype, int>::findByID(prototypeId); }

}  // namespace

EquipCombineLayer* EquipCombineLayer::create() { return engine::makeAutoreleased<EquipCombineLayer>(); }

EquipCombineLayer::EquipCombineLayer() {
  _members.add("_okButton", &_okButton);
  _members.add("_icon", &_icon);
  _members.add("_name", &_name);
  _members.add("_rarity", &_rarity);
  _members.add("_gold", &_gold);
  // Slots are numbered from 1 in the layout and in the slot map but from 0 in the widget array, so
  // slot 2 uses _icon2 and _widgets[1].
  for (int n = 1; n <= kSlots; ++n) {
    SlotWidgets& w = _widgets[static_cast<std::size_t>(n - 1)];
    const std::string suffix = std::to_string(n);
    _members.add("_icon" + suffix, &w.icon);
    _members.add("_name" + suffix, &w.name);
    _members.add("_rarity" + suffix, &w.rarity);
    _members.add("_level" + suffix, &w.level);
    _members.add("_menuItem" + suffix, &w.menuItem);
  }
}

EquipCombineLayer* EquipCombineLayer::make() {
  return dynamic_cast<EquipCombineLayer*>(
      loadCCB(kLayout, "EquipCombineLayer", EquipCombineLayerBuilderLoader::loader()));
}

EquipCombineLayer* EquipCombineLayer::make(const FormulaCombinePrototype* recipe, EquipMainScene* screen) {
  EquipCombineLayer* panel = make();
  if (panel) panel->fill(recipe, screen);
  return panel;
}

// Picks places so that the materials look centred: one takes the middle, two take the outer
// places, three take all. The numbers ascend, matching the order in which fill hands out
// materials. Other counts get no slots.
std::vector<int> EquipCombineLayer::slotsFor(std::size_t materials) {
  switch (materials) {
    case 1:
      return {2};
    case 2:
      return {1, 3};
    case 3:
      return {1, 2, 3};
    default:
      return {};
  }
}

void EquipCombineLayer::showPrototype(SlotWidgets& widgets, int prototypeId) {
  const EquipPrototype* row = equipRow(prototypeId);
  // Without a row the widgets keep what they showed.
  if (!row) {
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "EquipCombineLayer: no equipment row %d", prototypeId);
    return;
  }
  if (widgets.icon) widgets.icon->setTexture(row->getIconTexture());
  setLabelText(widgets.name, row->getLocalizedName());
  if (widgets.rarity) widgets.rarity->setRatity(row->getRarity());
}

// Meant to run once per loaded panel: it removes nodes for unused or unmet slots and disables the
// button, and nothing here restores them.
void EquipCombineLayer::fill(const FormulaCombinePrototype* recipe, EquipMainScene* screen) {
  _screen = screen;
  _recipe = recipe;
  if (!recipe) return;
  User* user = User::Self();
  if (!user->canCombineEquipFromForumla(recipe->getId()) && _okButton) _okButton->setEnabled(false);
  const EquipCombinePrototype* rule = DBTableBase<EquipCombinePrototype, int>::findByID(recipe->getId());
  if (!rule) {
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "EquipCombineLayer: no combine row %d", recipe->getId());
    if (_okButton) _okButton->setEnabled(false);
  }
  if (const EquipPrototype* made = rule ? equipRow(rule->target) : nullptr) {
    if (_icon) _icon->setTexture(made->getIconTexture());
    setLabelText(_name, made->getLocalizedName());
    if (_rarity) _rarity->setRatity(made->getRarity());
  }
  if (rule) setLabelText(_gold, std::to_string(rule->goldCost));

  // Without a combine row there are no materials, so every slot is treated as unused below.
  const std::vector<int> needed = rule ? rule->needEquip : std::vector<int>();
  _slots.clear();
  // Each slot in use starts as kNoPiece and keeps that value if the player has no matching piece.
  for (int slot : slotsFor(needed.size())) _slots[slot] = kNoPiece;
  std::vector<Equip> candidates = user->getUnequipped();
  // Lowest level first, so the search below offers the least developed piece of each kind. The
  // stable sort keeps pieces of equal level in the user's order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Equip& a, const Equip& b) { return a.equipLevel < b.equipLevel; });
  auto material = needed.begin();
  for (int n = 1; n <= kSlots; ++n) {
    SlotWidgets& w = _widgets[static_cast<std::size_t>(n - 1)];
    if (!_slots.count(n)) {
      removeNode(w.icon);
      removeNode(w.menuItem);
      continue;
    }
    const int prototypeId = *material++;
    // This cannot run past the end: slotsFor returns either one slot per material or none at all.
    showPrototype(w, prototypeId);
    auto chosen = std::find_if(candidates.begin(), candidates.end(),
                               [prototypeId](const Equip& e) { return e.equipId == prototypeId; });
    if (chosen != candidates.end()) {
      _slots[n] = chosen->id;
      setLabelText(w.level, std::to_string(chosen->equipLevel));
      // Taking the piece out stops a second slot from claiming it. If a recipe needs the same kind
      // twice and the player has it at levels 5 and 2, the first slot gets level 2 and the next
      // gets level 5. It comes last because erasing invalidates the iterator.
      candidates.erase(chosen);
      continue;
    }
    if (w.icon) w.icon->setOpacity(kDimmedOpacity);
    if (w.name) w.name->setOpacity(kDimmedOpacity);
    if (w.level) {
      engine::Node* frame = w.level->parent();
      // The level label goes together with its frame. When the label sits directly in the panel,
      // its parent is the panel itself, which must not be removed.
      if (frame && frame != this) frame->removeFromParent(true);
      w.level = nullptr;
    }
    // With no piece of this kind there is nothing to swap, so the slot loses its tap target.
    removeNode(w.menuItem);
  }
}

// Slots without a piece contribute kNoPiece, so the result has one entry per slot in use, not per
// piece found.
std::vector<int> EquipCombineLayer::getSelectedUserEquips() const {
  std::vector<int> ids;
  for (const auto& [slot, id] : _slots) ids.push_back(id);
  return ids;
}

void EquipCombineLayer::popEquipListUI(int slot) {
  auto entry = _slots.find(slot);
  // Unused slots and slots without a piece open no list.
  if (entry == _slots.end() || entry->second == kNoPiece) return;
  const int prototypeId = User::Self()->getEquipByDBId(entry->second).equipId;
  std::list<Equip> candidates;
  for (const Equip& e : User::Self()->getUnequipped()) {
    if (e.equipId != prototypeId) continue;
    // Leaves out pieces held by any slot, this one included, so no piece can be chosen twice. With
    // 7 and 9 in the slots and 7, 9 and 12 owned of this kind, the list offers just 12.
    bool chosen = std::any_of(_slots.begin(), _slots.end(), [&e](const auto& s) { return s.second == e.id; });
    if (!chosen) candidates.push_back(e);
  }
  EquipListUI* list = EquipListUI::make(std::move(candidates), this, -1, -1);
  if (!list || !parent()) return;
  // Remembered for equipCellSelectedFromList, which receives the piece but not the slot it is for.
  _pickingSlot = slot;
  // Added beside the panel rather than inside it, which is why the panel needs a parent.
  parent()->addChild(list);
  list->show();
}

void EquipCombineLayer::equipCellSelectedFromList(Equip piece) {
  auto entry = _slots.find(_pickingSlot);
  if (entry == _slots.end()) return;
  // Stored before the row lookup, so the choice counts even when the piece cannot be drawn.
  entry->second = piece.id;
  const EquipPrototype* row = equipRow(piece.equipId);
  if (!row) {
    // The slot keeps showing what it showed; the request takes the new piece.
    engine::Log::logf(engine::LogLevel::Warn, kLogTag, "EquipCombineLayer: no equipment row %d", piece.equipId);
    return;
  }
  SlotWidgets& w = _widgets[static_cast<std::size_t>(_pickingSlot - 1)];
  showPrototype(w, piece.equipId);
  setLabelText(w.level, std::to_string(piece.equipLevel));
}

void EquipCombineLayer::backClicked(engine::Node*) {
  engine::Retained<EquipCombineLayer> keep(this);
  removeFromParent(true);
}

void EquipCombineLayer::okClicked(engine::Node*) {
  // Holds the panel through the screen's action and its own removal, either of which may release
  // other references.
  engine::Retained<EquipCombineLayer> keep(this);
  // The action runs before removal, while the panel is still in the tree with its selection.
  if (EquipMainScene* screen = _screen.get()) screen->actionCombine(this);
  removeFromParent(true);
}

void EquipCombineLayer::iconClicked(engine::Node*) {
  const EquipCombinePrototype* rule =
      _recipe ? DBTableBase<EquipCombinePrototype, int>::findByID(_recipe->getId()) : nullptr;
  // Shows details of the equipment the recipe makes, not of the recipe.
  EquipDetail* detail = rule ? EquipDetail::makeForEquipProto(equipRow(rule->target)) : nullptr;
  if (!detail || !parent()) return;
  parent()->addChild(detail);
  detail->show();
}

bool EquipCombineLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler EquipCombineLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "okClicked") return [this](engine::Node* sender) { okClicked(sender); };
  if (name == "iconClicked") return [this](engine::Node* sender) { iconClicked(sender); };
  for (int n = 1; n <= kSlots; ++n) {
    // The slot number is captured by value, so icon2Clicked keeps opening the list for slot 2
    // after the loop has moved on.
    if (name == "icon" + std::to_string(n) + "Clicked") return [this, n](engine::Node*) { popEquipListUI(n); };
  }
  return {};
}
