#pragma once

#include <array>
#include <string>

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "runtime/ConfirmDialog.h"

class ContinueRewardCell;

// The consecutive-login reward calendar shown after entering the game: the first-week variant (days 1 to 7)
// below 8 consecutive logins, else the default one (days 8 to 10, with the days to the next reward). It only
// shows what the enter-game reply gave; its confirm hands over to the caller's callback, which closes it.
class ContinueRewardLayer : public ConfirmDialog {
 public:
  static constexpr const char* kFirstWeekLayout = "CCBPublish/CCB/Bonus_FirstLogin.ccbi";
  static constexpr const char* kDefaultLayout = "CCBPublish/CCB/Bonus_DefaultLogin.ccbi";
  static constexpr int kCells = 10;
  static constexpr int kFirstWeekDays = 7;

  // Null when the layout's root is no calendar.
  static ContinueRewardLayer* make();
  static ContinueRewardLayer* create();
  ContinueRewardLayer();

  // Retained; scheduled once for the next frame on confirm, then released.
  void setCompletedCallback(CallbackHelper* callback) { _completed = callback; }
  void confirmClicked(engine::Node* sender, int events);
  // Fills the days of the variant last made from the login count.
  void onEnter() override;

  // Day cell 1 to 10; null for another day or a cell the layout lacks.
  ContinueRewardCell* cell(int day) const;
  // A layout member by its name; null for another name.
  engine::Node* boundMember(const std::string& name) const;

  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _ownMembers; }

 private:
  // Fills a cell from the table row of its day; returns the row's "addup", or 0 without a row.
  int fillDay(int day, int logins);

  static inline bool s_firstWeek = false;
  engine::Retained<CallbackHelper> _completed;
  std::array<ContinueRewardCell*, kCells> _rewardCells{};  // not retained: parts of the layout tree
  engine::Node* _lastLoginCountLabel = nullptr;
  engine::Node* _nextRewardCountLabel = nullptr;
  engine::Node* _nextRewardTipsLabel = nullptr;
  LayoutMembers _ownMembers;
};

class ContinueRewardLayerLoader
    : public NodeLoader<ContinueRewardLayerLoader, ContinueRewardLayer, engine::LayerBuilder> {};
