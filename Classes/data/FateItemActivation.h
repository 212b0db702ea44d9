#pragma once

// One condition of a fate: a hero of a type with a minimum rarity (type 1) or wearing a skin (type 2);
// type 3 marks the fate as belonging to a skill.
struct FateItemActivation {
  int cardId = 0;  // hero type
  int type = 1;
  int param = 0;  // minimum rarity, skin id or skill id
};
