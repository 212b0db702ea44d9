#pragma once

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ScrollArea.h"
#include "heroes/formation/FateParams.h"
#include "runtime/DialogLayer.h"

// The modal list of a line-up's fates: one block per hero with its fate rows, the active ones first. Also holds
// the builder that turns cards into such blocks, used by every list of fates over cards.
class HeroFormationFateMenu : public DialogLayer,
                              public engine::MemberBinder,
                              public engine::ActionBinder,
                              public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Hero_Fate_TeamMenu.ccbi";
  static constexpr float kListWidth = 540;

  static HeroFormationFateMenu* create();
  HeroFormationFateMenu();
  // The filled dialog, not shown; null when the layout cannot be read. With activeFromTeam the fates are
  // computed from the given cards, else read from each card's own list.
  static HeroFormationFateMenu* createLayer(const std::vector<Card>& cards, bool activeFromTeam);

  // The container of the blocks of the cards that have fates (every card with allSites, else only those on
  // main sites or not placed), stacked upwards with the first card's block lowest. count is set to the blocks
  // made; height grows by their heights.
  static engine::Node* setFate(const std::vector<Card>& cards, const std::vector<int>& prototypeIds, int& height,
                               bool activeFromTeam, bool allSites, bool showHeader, int& count);
  // Adds one hero block on top of the container's stack: placed at the new height, which grows by the block's.
  static void stackBlock(engine::Node* container, const std::string& title, const std::string& name,
                         const std::vector<FateParams>& rows, bool showHeader, int& height, int& count);
  // Puts a built container into a list's scroll view, 540 wide, scrolled to show its top.
  static void showList(engine::ScrollArea* scroll, engine::Node* container, int height);
  // The empty-list notice of a fate list dialog (child 1 of child 1 of child 1).
  static engine::Node* warningLabelOf(engine::Node* dialog);

  void fillFates(bool activeFromTeam);
  void setWarningLabel(bool shown);
  void closeClicked(engine::Node* sender);

  const std::vector<Card>& cards() const { return _cards; }
  engine::ScrollArea* scrollView() const { return _scrollViewNode; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::vector<Card> _cards;
  engine::ScrollArea* _scrollViewNode = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class HeroFormationFateMenuLoader
    : public NodeLoader<HeroFormationFateMenuLoader, HeroFormationFateMenu, engine::LayerBuilder> {};
