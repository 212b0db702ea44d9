#pragma once

// One hero skin the player owns: the server's record id and the skin id (8xxxxx).
struct CardSkin {
  int id = 0;
  int skinId = 0;
};
