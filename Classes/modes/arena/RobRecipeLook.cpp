/*
 * Chooses a recipe's icon and applies looks to nodes that may be absent. Null recipes, nodes and
 * textures are accepted, so callers can pass on optional layout members unchecked.
 */
#include "modes/arena/RobRecipeLook.h"

#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "engine/ui/Sprite.h"

namespace rob_recipe_look {

engine::Texture* iconOf(const FormulaCombinePrototype* recipe) {
  if (!recipe) return nullptr;
  if (const EquipPrototype* equip = DBTableBase<EquipPrototype, int>::findByID(recipe->itemID))
    return equip->getIconTexture();
  return recipe->getIconTexture();
}

void setSpriteTexture(engine::Node* node, engine::Texture* texture) {
  // A node that is not a sprite is left alone, and a null texture keeps the current picture.
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
    if (texture) sprite->setTexture(texture);
}

void setOpacity(engine::Node* node, int opacity) {
  if (node) node->setOpacity(static_cast<std::uint8_t>(opacity));
}

}  // namespace rob_recipe_look
