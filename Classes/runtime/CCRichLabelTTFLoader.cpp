/*
 * Maps the font name through FontConfig before the engine's builder applies it.
 */
#include "runtime/CCRichLabelTTFLoader.h"

#include "runtime/FontConfig.h"

void CCRichLabelTTFLoader::applyFontName(engine::Node* node, const std::string& name, const std::string& font) {
  MarkupLabelBuilder::applyFontName(node, name, FontConfig::getFontName(font));
}
