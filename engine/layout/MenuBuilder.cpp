/*
 * Makes tap menus and registers `enabled`, a boolean forwarded to the menu; other handling is
 * inherited from LayerBuilder.
 */
#include "engine/layout/MenuBuilder.h"

#include "engine/ui/TapMenu.h"

namespace engine {

MenuBuilder::MenuBuilder() {
  addPropertyOf<TapMenu>("enabled", {ValueKind::Bool, {}},
                         [](TapMenu* m, const Json::Value& v) { m->setEnabled(v.asBool()); });
}

Node* MenuBuilder::createNode() { return TapMenu::create(); }

}  // namespace engine
