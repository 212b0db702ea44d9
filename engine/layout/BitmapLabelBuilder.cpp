/*
 * Sets up the properties of a bitmap label: the text comes in through applyText(), while the font
 * file is set on the label straight from its JSON string.
 */
#include "engine/layout/BitmapLabelBuilder.h"

#include "engine/ui/BitmapTextLabel.h"

namespace engine {

BitmapLabelBuilder::BitmapLabelBuilder() {
  addTextProperty("text");
  addPropertyOf<BitmapTextLabel>("fontFile", {ValueKind::String, {}},
                                 [](BitmapTextLabel* l, const Json::Value& v) { l->setFontFile(v.asString()); });
}

Node* BitmapLabelBuilder::createNode() { return BitmapTextLabel::create(); }

void BitmapLabelBuilder::applyText(Node* node, const std::string&, const std::string& text) {
  // A node of another class is left unchanged.
  if (auto* label = dynamic_cast<BitmapTextLabel*>(node)) label->setText(text);
}

}  // namespace engine
