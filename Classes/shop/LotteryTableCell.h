#pragma once

#include <json/value.h>

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "shop/GachaCountdown.h"

// One gacha of the gacha screen's grid: the price in gems and tokens, and the free draws or the time left
// until the next one. One layout per gacha id.
class LotteryTableCell : public engine::InputLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public HasLayoutMembers {
 public:
  // "CCBPublish/CCB/LotteryCell_<id>.ccbi"; null when it cannot be read.
  static LotteryTableCell* make(int gachaId);
  static LotteryTableCell* create();
  LotteryTableCell();

  void reload(const Json::Value& gacha);
  void onEnter() override;
  void onExit() override;
  void update();

  const GachaCountdown& countdown() const { return _countdown; }
  int freeCount() const { return _freeCount; }

  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  GachaCountdown::Labels labels() const;

  GachaCountdown _countdown;
  int _freeCount = 0;
  // Not retained: parts of the layout tree.
  engine::Node* countTitleLabel = nullptr;
  engine::Node* countLabel = nullptr;
  engine::Node* leftTimeTitleLabel = nullptr;
  engine::Node* leftTimeLabel = nullptr;
  engine::Node* goldLabel = nullptr;
  engine::Node* itemLabel = nullptr;
  engine::Node* controllerBT = nullptr;
  LayoutMembers _members;
};

class LotteryTableCellLoader : public NodeLoader<LotteryTableCellLoader, LotteryTableCell, engine::LayerBuilder> {};
