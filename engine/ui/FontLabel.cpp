/*
 * Keeps a label's content size equal to its measured text, measuring again whenever the text, font
 * size or dimensions change.
 */
#include "engine/ui/FontLabel.h"

#include "engine/ui/TextMetrics.h"

namespace engine {

bool FontLabel::init() {
  setAnchor(kAnchorCentre);
  return true;
}

void FontLabel::setText(const std::string& text) {
  _text = text;
  // Runs before measuring, because a subclass may rebuild here the string that measuredText()
  // returns.
  textChanged();
  refreshSize();
}

void FontLabel::setFontSize(float size) {
  _fontSize = size;
  refreshSize();
}

void FontLabel::setDimensions(const Size& dimensions) {
  _dimensions = dimensions;
  refreshSize();
}

void FontLabel::refreshSize() { setContentSize(TextMetrics::measure(measuredText(), _fontSize, _dimensions)); }

}  // namespace engine
