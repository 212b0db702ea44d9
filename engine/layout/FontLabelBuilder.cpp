/*
 * Registers the properties shared by labels drawn with a named font and applies them to a
 * FontLabel. It defines no `createNode`, so the derived kinds choose the node. Text and font come
 * through the typed hooks, which ignore the property name because there is just one of each.
 */
#include "engine/layout/FontLabelBuilder.h"

#include "engine/ui/FontLabel.h"

namespace engine {

FontLabelBuilder::FontLabelBuilder() {
  addTextProperty("text");
  addFontProperty("font");
  addPropertyOf<FontLabel>("fontSize", {ValueKind::Number, {}},
                           [](FontLabel* l, const Json::Value& v) { l->setFontSize(LayoutValues::toFloat(v)); });
  addPropertyOf<FontLabel>("dimensions", {ValueKind::Pair, {}},
                           [](FontLabel* l, const Json::Value& v) { l->setDimensions(LayoutValues::toSize(v)); });
  addPropertyOf<FontLabel>("hAlign", {ValueKind::Word, {"left", "center", "right"}},
                           [](FontLabel* l, const Json::Value& v) {
                             const std::string& a = v.asString();
                             // Left is what remains when no other word matches, so a word added to
                             // the rule above needs a branch here too; `vAlign` falls back to Top
                             // likewise.
                             l->setHAlign(a == "center" ? HAlign::Center : a == "right" ? HAlign::Right : HAlign::Left);
                           });
  addPropertyOf<FontLabel>(
      "vAlign", {ValueKind::Word, {"top", "center", "bottom"}}, [](FontLabel* l, const Json::Value& v) {
        const std::string& a = v.asString();
        l->setVAlign(a == "center" ? VAlign::Center : a == "bottom" ? VAlign::Bottom : VAlign::Top);
      });
}

void FontLabelBuilder::applyText(Node* node, const std::string&, const std::string& text) {
  if (auto* label = dynamic_cast<FontLabel*>(node)) label->setText(text);
}

void FontLabelBuilder::applyFontName(Node* node, const std::string&, const std::string& font) {
  if (auto* label = dynamic_cast<FontLabel*>(node)) label->setFontName(font);
}

}  // namespace engine
