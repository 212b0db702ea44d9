#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Equip.h"
#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"
#include "heroes/equipment/EquipListCellSelectedHandler.h"
#include "runtime/DialogLayer.h"
#include "runtime/HeroRarity.h"

class EquipMainScene;
class FormulaCombinePrototype;

// The pop-up that combines a recipe: the piece it makes, its cost and one slot per material. The panel picks
// the lowest-level unworn piece of each material itself; the player may swap a slot's piece for another unworn
// one of its kind. Ok hands the choice to the equipment screen, which sends the request.
class EquipCombineLayer : public DialogLayer,
                          public EquipListCellSelectedHandler,
                          public engine::MemberBinder,
                          public engine::ActionBinder,
                          public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/EquipCombineLayer.ccbi";
  static constexpr int kSlots = 3;
  static constexpr int kNoPiece = -1;

  static EquipCombineLayer* create();
  EquipCombineLayer();
  // Null when the layout cannot be read.
  static EquipCombineLayer* make();
  // Neither is owned; the caller adds the panel to its parent and shows it.
  static EquipCombineLayer* make(const FormulaCombinePrototype* recipe, EquipMainScene* screen);

  // The chosen pieces' database ids in slot order (-1 for a slot without a piece).
  std::vector<int> getSelectedUserEquips() const;
  // Opens the picker of another piece for a slot that holds one.
  void popEquipListUI(int slot);
  void equipCellSelectedFromList(Equip piece) override;

  void backClicked(engine::Node* sender);
  void okClicked(engine::Node* sender);
  void iconClicked(engine::Node* sender);

  const FormulaCombinePrototype* recipe() const { return _recipe; }
  const std::map<int, int>& slots() const { return _slots; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // The widgets of one material slot; null once removed or when the layout lacks them.
  struct SlotWidgets {
    engine::Sprite* icon = nullptr;
    engine::Node* name = nullptr;
    HeroRarity* rarity = nullptr;
    engine::Node* level = nullptr;
    engine::ImageTapItem* menuItem = nullptr;
  };

  void fill(const FormulaCombinePrototype* recipe, EquipMainScene* screen);
  void showPrototype(SlotWidgets& widgets, int prototypeId);
  static std::vector<int> slotsFor(std::size_t materials);

  engine::WeakRef<EquipMainScene> _screen;
  const FormulaCombinePrototype* _recipe = nullptr;  // a row of the static tables
  std::map<int, int> _slots;                         // slot number -> chosen database id
  int _pickingSlot = 0;
  // Not retained: parts of the layout tree.
  engine::ImageTapItem* _okButton = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::Node* _name = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _gold = nullptr;
  std::array<SlotWidgets, kSlots> _widgets;
  LayoutMembers _members;
};

class EquipCombineLayerBuilderLoader
    : public NodeLoader<EquipCombineLayerBuilderLoader, EquipCombineLayer, engine::LayerBuilder> {};
