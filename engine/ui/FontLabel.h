#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/TextHolder.h"
#include "engine/ui/TextStyle.h"

namespace engine {

// Base of the labels drawn with a named font: font, size, dimensions and alignments, sized by the text
// metrics. Centre anchor.
class FontLabel : public Node, public TextHolder {
 public:
  bool init() override;
  void setText(const std::string& text) override;
  const std::string& text() const override { return _text; }
  void setFontName(const std::string& font) { _fontName = font; }
  const std::string& fontName() const { return _fontName; }
  void setFontSize(float size);
  float fontSize() const { return _fontSize; }
  // A zero width or height is not fixed; a fixed width also wraps.
  void setDimensions(const Size& dimensions);
  const Size& dimensions() const { return _dimensions; }
  void setHAlign(HAlign a) { _hAlign = a; }
  HAlign hAlign() const { return _hAlign; }
  void setVAlign(VAlign a) { _vAlign = a; }
  VAlign vAlign() const { return _vAlign; }

 protected:
  // What the metrics measure (the markup label measures its plain text).
  virtual const std::string& measuredText() const { return _text; }
  virtual void textChanged() {}
  void refreshSize();

 private:
  std::string _text;
  std::string _fontName = "Helvetica";
  float _fontSize = 12;
  Size _dimensions;
  HAlign _hAlign = HAlign::Left;
  VAlign _vAlign = VAlign::Top;
};

}  // namespace engine
