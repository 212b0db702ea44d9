#pragma once

#include <memory>
#include <vector>

#include "data/VipTaskPrototype.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

class VipTaskModel;

// The VIP tasks as a list of reward rows, over one id range: up to 1000 (achievements) or above 1000 (the task
// activity). Task 42 comes first, then the claimable tasks, the open ones and the taken ones, each by seat.
// With the model's showEvaluation, task 42 is the rate-the-game row on the meslin channels (while the world
// parameter "assess" is on and it is not taken) and left out elsewhere.
class RewardPaneDelegate : public engine::CellSource {
 public:
  RewardPaneDelegate() = default;
  RewardPaneDelegate(std::shared_ptr<VipTaskModel> model, bool aboveAchievements)
      : _model(std::move(model)), _aboveAchievements(aboveAchievements) {}

  void setModel(std::shared_ptr<VipTaskModel> model, bool aboveAchievements);
  const std::shared_ptr<VipTaskModel>& model() const { return _model; }
  // Reads the rows again and sorts them by the model's states.
  void updateItems();
  const std::vector<VipTaskPrototype>& rows() const { return _rows; }
  // Whether the rate-the-game row can show: a meslin channel (asked once for the process) and "assess" on.
  static bool evaluationOffered();
  // The channel is asked again at the next evaluationOffered (a process that changes its channel: tests).
  static void forgetChannel();

  int cellCount(engine::CellList* list) override;
  // One reward row's content size, measured once for the process.
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

 private:
  // Row 0 is task 42 and shows apart: as the rate-the-game row (true) or not at all (false).
  bool evaluationApart() const;
  bool evaluationShown() const;

  std::shared_ptr<VipTaskModel> _model;
  bool _aboveAchievements = false;
  std::vector<VipTaskPrototype> _rows;
};
