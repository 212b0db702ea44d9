#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"

class UserModel;

// The energy refill offer of "pve" or "pvp": what one refill gives and costs and how many are left today. The
// purchase goes through the user model; the server compares the gems with the price. The box closes on the
// answer, with a tool tip on success (the screen that observes a failure shows its text).
class RefillEnergyConfirmDialog : public DialogLayer,
                                  public engine::ActionBinder,
                                  public engine::MemberBinder,
                                  public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Bonus_AddEnergy.ccbi";

  // Throws std::logic_error for a kind other than "pve" or "pvp".
  static RefillEnergyConfirmDialog* make(std::shared_ptr<UserModel> model, std::string kind);
  static RefillEnergyConfirmDialog* create();
  RefillEnergyConfirmDialog();
  ~RefillEnergyConfirmDialog() override;

  void confirmClicked(engine::Node* sender);
  void rechargeClicked(engine::Node* sender);
  void backClicked(engine::Node* sender);

  void onEnter() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fill();
  void setMenuEnabled(bool enabled);
  void onRefilled();
  void onFailed();
  void close();

  std::shared_ptr<UserModel> _model;
  std::string _kind;
  bool _waiting = false;
  engine::Node* _hintOver = nullptr;  // not retained: parts of the layout tree
  engine::Node* _hintConfirm = nullptr;
  engine::TextLabel* _energyNum = nullptr;
  engine::TextLabel* _gemNum = nullptr;
  engine::TextLabel* _numLeft = nullptr;
  engine::TextLabel* _pveEnergyLabel = nullptr;
  engine::TextLabel* _pvpEnergyLabel = nullptr;
  engine::TextLabel* _myCoinLabel = nullptr;
  engine::TapItem* _confirmMenuItem = nullptr;
  engine::TapItem* _rechargeMenuItem = nullptr;
  engine::Node* _pveBG = nullptr;
  engine::Node* _pvpBG = nullptr;
  LayoutMembers _members;
};

class RefillEnergyConfirmDialogLoader
    : public NodeLoader<RefillEnergyConfirmDialogLoader, RefillEnergyConfirmDialog, engine::LayerBuilder> {};
