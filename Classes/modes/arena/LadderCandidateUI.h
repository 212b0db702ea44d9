#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/RobPlayer.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Texture.h"

class LadderScene;

// One row of the arena ladder: an opponent with its rank, level, heroes and challenge button, or the player's
// own row.
class LadderCandidateUI : public engine::InputLayer,
                          public engine::ActionBinder,
                          public engine::MemberBinder,
                          public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RankPlayerList.ccbi";
  static constexpr const char* kOwnLayout = "CCBPublish/CCB/RankPlayerList_MyRank.ccbi";
  static constexpr int kIcons = 5;
  static constexpr int kPlainRankTag = 4;
  static constexpr int kOwnRowTag = 5;
  static constexpr int kMedals = 3;
  static constexpr int kChallengeable = 1;

  // An opponent row; its challenge button calls the ladder (not retained).
  static LadderCandidateUI* make(const RobPlayer& opponent, LadderScene* ladder);
  static LadderCandidateUI* makeFromUserSelf();
  // An empty opponent row, for measuring.
  static LadderCandidateUI* make();
  static LadderCandidateUI* create();
  LadderCandidateUI();

  void challengeClicked(engine::Node* sender, int events);
  const RobPlayer& opponent() const { return _opponent; }
  engine::Node* challengeButton() const { return _challengeButton; }
  engine::Node* icon(int i) const { return i >= 1 && i <= kIcons ? _icons[static_cast<std::size_t>(i - 1)] : nullptr; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  static LadderCandidateUI* load(const char* layout);
  void hideMarks();
  // Shows the medal of ranks 1 to 3 (removing the number) or the number and the plain frame.
  void showRank(int rank);
  // Icon i (from 1) with its rarity frame, or both removed when the slot has no hero.
  void setIcon(int i, engine::Texture* texture, int rarity, bool present);

  RobPlayer _opponent;
  LadderScene* _ladder = nullptr;  // not retained: the screen outlives its rows
  engine::Node* _name = nullptr;   // not retained: parts of the layout tree
  engine::Node* _rank = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _rankIcon = nullptr;
  std::array<engine::Node*, kIcons> _icons{};
  engine::Node* _challengeButton = nullptr;
  engine::Node* _challengeLabel = nullptr;
  LayoutMembers _members;
};

class LadderCandidateUILoader : public NodeLoader<LadderCandidateUILoader, LadderCandidateUI, engine::LayerBuilder> {};
