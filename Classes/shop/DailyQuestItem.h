#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "shop/DailyQuest.h"

class DailyQuestModel;

// One row of the daily quests: the title, the description of the quest's state and its one button, which
// leads to the screen where the quest is done, claims a finished quest or opens the energy refill.
class DailyQuestItem : public engine::InputLayer,
                       public engine::ActionBinder,
                       public engine::MemberBinder,
                       public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/DailyQuestList.ccbi";
  static constexpr int kRefillPve = 81;
  static constexpr int kRefillPvp = 82;

  // Quest type to the scene its go button opens.
  static const std::map<std::string, int> QuestSceneDict;
  static bool isSceneAction(const std::string& type);
  static bool isRefillAction(const std::string& type);
  // "pve" for "81", "pvp" for "82"; only those two are asked.
  static std::string inferRefillType(const std::string& type);

  // An empty row from the layout (for measuring); null when the layout cannot be read.
  static DailyQuestItem* make();
  static DailyQuestItem* make(const DailyQuest& quest, std::shared_ptr<DailyQuestModel> model);
  static DailyQuestItem* create();
  DailyQuestItem();

  void actionClicked(engine::Node* sender);
  const DailyQuest& quest() const { return _quest; }
  engine::TapItem* actionMenuItem() const { return _actionMenuItem; }
  // A layout member by its name; null for another name.
  engine::Node* boundMember(const std::string& name) const;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fill();
  void fillSceneQuest();
  void fillRefillQuest();

  DailyQuest _quest;
  std::shared_ptr<DailyQuestModel> _model;
  engine::Node* _title = nullptr;  // not retained: parts of the layout tree
  engine::Node* _doingDesc = nullptr;
  engine::Node* _doneDesc = nullptr;
  engine::Node* _goLabel = nullptr;
  engine::Node* _getLabel = nullptr;
  engine::TapItem* _actionMenuItem = nullptr;
  LayoutMembers _members;
};

class DailyQuestItemLoader : public NodeLoader<DailyQuestItemLoader, DailyQuestItem, engine::LayerBuilder> {};
