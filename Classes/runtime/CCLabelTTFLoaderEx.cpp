/*
 * Translates label text and font name on their way to the engine's builder, so the node receives
 * only the localised text and the mapped font.
 */
#include "runtime/CCLabelTTFLoaderEx.h"

#include "runtime/FontConfig.h"
#include "runtime/LayoutText.h"

void CCLabelTTFLoaderEx::applyText(engine::Node* node, const std::string& name, const std::string& text) {
  TextLabelBuilder::applyText(node, name, localizedLayoutText(text));
}

void CCLabelTTFLoaderEx::applyFontName(engine::Node* node, const std::string& name, const std::string& font) {
  TextLabelBuilder::applyFontName(node, name, FontConfig::getFontName(font));
}
