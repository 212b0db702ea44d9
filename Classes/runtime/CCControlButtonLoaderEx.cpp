/*
 * Translates the button's title text and font name on their way to the engine's builder, which
 * still does the applying for each state name.
 */
#include "runtime/CCControlButtonLoaderEx.h"

#include "runtime/FontConfig.h"
#include "runtime/LayoutText.h"

void CCControlButtonLoaderEx::applyText(engine::Node* node, const std::string& name, const std::string& text) {
  ButtonBuilder::applyText(node, name, localizedLayoutText(text));
}

void CCControlButtonLoaderEx::applyFontName(engine::Node* node, const std::string& name, const std::string& font) {
  ButtonBuilder::applyFontName(node, name, FontConfig::getFontName(font));
}
