#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "shop/LuckyRollerDialogue.h"

// The personal prize of the lucky roller, before it is reached: the one prize cell with its tip.
class LuckyRollerDialoguePerson : public LuckyRollerDialogue {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_LuckyRoller_PlayerBonusDetiled.ccbi";

  static LuckyRollerDialoguePerson* make();
  static LuckyRollerDialoguePerson* create();
  LuckyRollerDialoguePerson();

  void setInfo(const int& itemId, const int& count);
  LuckyRollerCell* cell() const { return _cell; }

 protected:
  std::vector<LuckyRollerCell*> tipCells() const override;

 private:
  LuckyRollerCell* _cell = nullptr;  // not retained: part of the layout tree
};

class LuckyRollerDialoguePersonLoader
    : public NodeLoader<LuckyRollerDialoguePersonLoader, LuckyRollerDialoguePerson, engine::LayerBuilder> {};
