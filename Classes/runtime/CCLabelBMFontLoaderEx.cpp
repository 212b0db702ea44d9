/*
 * Passes label text through localizedLayoutText before the engine's builder applies it.
 */
#include "runtime/CCLabelBMFontLoaderEx.h"

#include "runtime/LayoutText.h"

void CCLabelBMFontLoaderEx::applyText(engine::Node* node, const std::string& name, const std::string& text) {
  BitmapLabelBuilder::applyText(node, name, localizedLayoutText(text));
}
