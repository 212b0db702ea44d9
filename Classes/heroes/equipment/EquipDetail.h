#pragma once

#include <memory>
#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Equip.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"
#include "runtime/DialogLayer.h"
#include "runtime/HeroRarity.h"

class EquipModel;
class EquipPrototype;

// The pop-up that shows one equipment piece. The mode, chosen by the make functions, picks the layout and the
// buttons: take off, put on and sell go through the dialog's own model; change and improve go back to the
// opener through the left and right callbacks. Every open detail dialog follows every equipment model: any
// sale closes it, any move refreshes it.
class EquipDetail : public DialogLayer,
                    public engine::MemberBinder,
                    public engine::ActionBinder,
                    public HasLayoutMembers {
 public:
  static constexpr const char* kImproveMode = "improve";
  static constexpr const char* kChangeMode = "change";
  static constexpr const char* kEquipListMode = "from-equip-list";
  static constexpr const char* kCombineResultMode = "combine-result";
  static constexpr const char* kDefaultMode = "default";

  static EquipDetail* create();
  EquipDetail();
  ~EquipDetail() override;

  // The mode's layout, unfilled; null for an unknown mode or a layout that cannot be read.
  static EquipDetail* make(const std::string& mode);
  static EquipDetail* make(const std::string& mode, const Equip& piece);
  static EquipDetail* make(const std::string& mode, const Equip& piece, CallbackHelper* left, CallbackHelper* right);
  // Left changes the piece, right improves it continuously.
  static EquipDetail* makeForChange(const Equip& piece, CallbackHelper* change, CallbackHelper* improve);
  // Left improves once, right continuously.
  static EquipDetail* makeForImprove(const Equip& piece, CallbackHelper* left, CallbackHelper* right);
  // The center button puts the piece on that hero at that position.
  static EquipDetail* makeForEquipList(const Equip& piece, int heroUid, int position);
  static EquipDetail* makeForCombineResult(const Equip& piece, CallbackHelper* left, CallbackHelper* right);
  static EquipDetail* makeForCheck(const Equip& piece);
  // A prototype shown as a piece of level 0 with the prototype's attributes.
  static EquipDetail* makeForEquipProto(const EquipPrototype* prototype);

  // Either may be null.
  void setCallbacks(CallbackHelper* left, CallbackHelper* right);
  void quitUI();
  void updateCommonUI();

  void leftButtonClicked(engine::Node* sender);
  void rightButtonClicked(engine::Node* sender);
  void centerButtonClicked(engine::Node* sender);
  void takeOffClicked(engine::Node* sender);
  void sellClicked(engine::Node* sender);
  void closeClicked(engine::Node* sender);
  void putOnTookOff();
  void sold();

  const std::string& mode() const { return _mode; }
  const std::shared_ptr<EquipModel>& model() const { return _model; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fillAttributes(const Equip& piece);
  void fillWearer(const Equip& piece);
  void removeModeNodes();
  void runAndQuit(engine::Retained<CallbackHelper>& callback);
  bool managesPiece() const;

  std::string _mode;
  int _targetHeroUid = 0;
  int _targetPosition = 0;
  std::shared_ptr<EquipModel> _model;
  // Not retained: parts of the layout tree; null once removed.
  engine::Node* _name = nullptr;
  engine::Sprite* _icon = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _attributes = nullptr;
  engine::Node* _gold = nullptr;
  engine::Node* _goldMulti = nullptr;
  engine::ImageTapItem* _takeOffMenuItem = nullptr;
  engine::Node* _takeOffLabel = nullptr;
  engine::Node* _putOnLabel = nullptr;
  engine::ImageTapItem* _sellButton = nullptr;
  engine::Node* _sellLabel = nullptr;
  engine::Sprite* _card = nullptr;
  HeroRarity* _cardRarity = nullptr;
  engine::ImageTapItem* _leftButton = nullptr;
  engine::Node* _changeLabel = nullptr;
  engine::ImageTapItem* _centerButton = nullptr;
  engine::Node* _equipLabel = nullptr;
  engine::ImageTapItem* _rightButton = nullptr;
  engine::Node* _improveLabel = nullptr;
  engine::Node* _contImproveLabel2 = nullptr;
  engine::Node* _improveInfoNode = nullptr;
  engine::Node* _maxLvHint = nullptr;
  engine::Retained<CallbackHelper> _left;
  engine::Retained<CallbackHelper> _right;
  LayoutMembers _members;
};

class EquipDetailLoader : public NodeLoader<EquipDetailLoader, EquipDetail, engine::LayerBuilder> {};
