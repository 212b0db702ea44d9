#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Texture.h"

class FormulaCombinePrototype;

// How the plunder views draw a recipe: the result equipment's icon, else the recipe's own.
namespace rob_recipe_look {

engine::Texture* iconOf(const FormulaCombinePrototype* recipe);
// Sets a sprite node's texture when both are there.
void setSpriteTexture(engine::Node* node, engine::Texture* texture);
void setOpacity(engine::Node* node, int opacity);

}  // namespace rob_recipe_look
