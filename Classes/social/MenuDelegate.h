#pragma once

// How the friend dialogs and the chat's load-more row hand an action back to the screen that opened them.
class MenuDelegate {
 public:
  // Actions of the friends screen: 1 remove the selected friend, 2 fight it, 3 its lineup, 4 the selected
  // search result's lineup paid as the argument says (1 gems, 2 the eye item).
  static constexpr int kRemoveFriend = 1;
  static constexpr int kFriendlyFight = 2;
  static constexpr int kFriendLineup = 3;
  static constexpr int kSearchedLineup = 4;

  virtual ~MenuDelegate() = default;
  virtual void MenuHandler(int action, int argument) = 0;
};
