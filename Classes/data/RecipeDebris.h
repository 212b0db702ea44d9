#pragma once

// An owned stack of recipe pieces: unique id, piece (item-table) id and count.
struct RecipeDebris {
  int id = 0;
  int itemId = 0;
  int itemNum = 0;
};
