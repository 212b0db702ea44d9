#pragma once

#include <string>

#include "data/ERarity.h"

namespace engine {
class Texture;
}

// Base of every item-like table row (items, recipes, pieces, equipment, heroes, NPCs, skins): an id
// whose range tells the kind, a name, a rarity and pictures. Rows live by value in their tables and are
// never deleted through this base.
class GenericItem {
 public:
  virtual int getId() const { return _id; }
  virtual std::string getLocalizedName() const = 0;
  virtual std::string getLocalizedDesc() const = 0;
  virtual ERarity::Enum getRarity() const { return ERarity::None; }
  virtual std::string getIconFileName() const { return std::string(); }
  // The texture-cache image of the icon file; null (and no cache call) when the name is empty, or when
  // the file cannot be loaded. Owned by the cache.
  virtual engine::Texture* getIconTexture() const;
  // Card art file for the wearer's rarity.
  virtual std::string getAvatarFileName(ERarity::Enum) const { return std::string(); }
  virtual engine::Texture* getAvatarTexture(ERarity::Enum) const { return nullptr; }
  virtual int getItemId() const { return 0; }

  // True when getItemId() lies in the recipe-piece range.
  bool isPiece() const;

  // The row of the id from the table of its kind, or null (no kind, or no such row). Valid until that
  // table is cleared.
  static const GenericItem* getGenericItem(int id);

 protected:
  explicit GenericItem(int id = 0) : _id(id) {}
  GenericItem(const GenericItem&) = default;
  GenericItem& operator=(const GenericItem&) = default;
  virtual ~GenericItem() = default;

  int _id;
};

// Two decimal digits with a leading zero ("03"), as rarities appear in picture names.
std::string rarityDigits(ERarity::Enum rarity);
