#pragma once

#include <array>
#include <optional>

#include <rapidjson/fwd.h>

// A row of "card_evo.json": how a hero id advances into another, with its gold cost and up to two
// material cards.
class HeroEvoPrototype {
 public:
  struct Material {
    int id = 0;     // hero type of the material card
    int level = 0;  // its minimum level
  };

  // Null (logged) for a non-object.
  static std::optional<HeroEvoPrototype> createByJson(const rapidjson::Value& json);
  int getId() const { return cardId; }

  // True when a card of the hero type at the level meets one of the two materials.
  bool isMaterial(int heroType, int level) const;

  int cardId = 0;
  int evoCoinCost = 0;
  int evoTarget = 0;
  std::array<Material, 2> materials;  // slots the file leaves out stay 0
  int maxevolv = 0;
  int mincardlv = 0;
};
