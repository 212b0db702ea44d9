/*
 * Builds a label node whose content size follows its text: setText stores the string and measures
 * it at the fixed kMeasureSize. Changing the font file does not measure again.
 */
#include "engine/ui/BitmapTextLabel.h"

#include "engine/ui/TextMetrics.h"

namespace engine {

BitmapTextLabel* BitmapTextLabel::create() { return makeAutoreleased<BitmapTextLabel>(); }

BitmapTextLabel* BitmapTextLabel::create(const std::string& text, const std::string& fontFile) {
  BitmapTextLabel* l = create();
  if (!l) return nullptr;
  l->setFontFile(fontFile);
  l->setText(text);
  return l;
}

bool BitmapTextLabel::init() {
  setAnchor(kAnchorCentre);
  return true;
}

void BitmapTextLabel::setText(const std::string& text) {
  _text = text;
  setContentSize(TextMetrics::measure(_text, kMeasureSize));
}

}  // namespace engine
