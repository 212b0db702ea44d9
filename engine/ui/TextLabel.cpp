/*
 * Builds labels through the no-argument create(), then copies the given font, size, box and
 * alignments onto the new one, with the text set last.
 */
#include "engine/ui/TextLabel.h"

namespace engine {

TextLabel* TextLabel::create() { return makeAutoreleased<TextLabel>(); }

TextLabel* TextLabel::create(const std::string& text, const std::string& font, float size, const Size& dimensions,
                             HAlign hAlign, VAlign vAlign) {
  TextLabel* l = create();
  if (!l) return nullptr;
  l->setFontName(font);
  l->setFontSize(size);
  l->setDimensions(dimensions);
  l->setHAlign(hAlign);
  l->setVAlign(vAlign);
  l->setText(text);
  return l;
}

}  // namespace engine
