#pragma once

// The battle scene's per-frame states.
struct EBattleState {
  enum Enum : int {
    WaitTimeNodes = 2,  // until no order-bar marker moves
    WaitHeroes = 3,     // until no hero is busy
    NextStep = 4,
    AfterAction = 5,  // kill banner check of the last step
    Ending = 6,
    Delay = 7,         // scaled time, then the stored state
    OpeningBuffs = 8,  // the buff steps before the first action, all at once
    WaitCallback = 9,  // a story dialog or an overlay
    Idle = 10,         // before the opening has finished and after the ending
  };
};
