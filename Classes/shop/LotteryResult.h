#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"
#include "runtime/DialogLayer.h"

class HeroRarity;
namespace engine {
class ImageTapItem;
}

// The result of a draw: reveals the drawn cards one after another into a strip (newest first) and shows the
// selected card's detail; draw again and back each run their callback once.
class LotteryResult : public DialogLayer,
                      public engine::ActionBinder,
                      public engine::MemberBinder,
                      public HasLayoutMembers,
                      public engine::CellSource,
                      public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroGot_New.ccbi";
  static constexpr int kCellTag = 1;

  // Null when the root is not a LotteryResult.
  static LotteryResult* make();
  // The table set up and the reveal started with the cards.
  static LotteryResult* make(const std::deque<Card>& cards);
  static LotteryResult* create();
  LotteryResult();

  // Retained, each released after its first use.
  void setGachaAgainCallBack(CallbackHelper* callback) { _again = callback; }
  void setBackCallBack(CallbackHelper* callback) { _back = callback; }
  void setCard(const Card& card);
  void playAnimation(std::deque<Card> remaining);

  void backClicked(engine::Node* sender);
  void gachaAgainClicked(engine::Node* sender);

  const std::deque<Card>& revealed() const { return _cards; }
  int selectedIndex() const { return _selected; }
  engine::CellList* table() const { return _table.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void setUpTable();

  std::deque<Card> _cards;
  int _selected = 0;
  engine::Retained<engine::CellList> _table;
  std::vector<engine::WeakRef<engine::ListCell>> _madeCells;  // not owned: for the highlight
  engine::Retained<CallbackHelper> _again;
  engine::Retained<CallbackHelper> _back;
  // Not retained: parts of the layout tree.
  engine::Node* _heroNameLabel = nullptr;
  engine::Node* _heroTitleLabel = nullptr;
  engine::Node* _heroDescLabel = nullptr;
  engine::Node* _heroProfessionLabel = nullptr;
  HeroRarity* _heroRarityText = nullptr;
  HeroRarity* _heroRarityIcon = nullptr;
  HeroRarity* _heroRarityBG = nullptr;
  engine::ImageTapItem* _heroImage = nullptr;
  engine::Node* _backButton = nullptr;
  engine::Node* _gachaAgainButton = nullptr;
  engine::Node* _backButtonLabel = nullptr;
  engine::Node* _gachaAgainLabel = nullptr;
  engine::Node* _hpLabel = nullptr;
  engine::Node* _adLabel = nullptr;
  engine::Node* _apLabel = nullptr;
  engine::Node* _arLabel = nullptr;
  engine::Node* _mrLabel = nullptr;
  engine::Node* _msLabel = nullptr;
  engine::Node* _tableViewHolder = nullptr;
  LayoutMembers _members;
};

class LotteryResultBuilderLoader : public NodeLoader<LotteryResultBuilderLoader, LotteryResult, engine::LayerBuilder> {
};
