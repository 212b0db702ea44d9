#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/TextHolder.h"

namespace engine {

// A label drawn from a bitmap font file; measured at size 24. Centre anchor.
class BitmapTextLabel : public Node, public TextHolder {
 public:
  static constexpr float kMeasureSize = 24;
  static BitmapTextLabel* create();
  static BitmapTextLabel* create(const std::string& text, const std::string& fontFile);
  bool init() override;
  void setText(const std::string& text) override;
  const std::string& text() const override { return _text; }
  void setFontFile(const std::string& file) { _fontFile = file; }
  const std::string& fontFile() const { return _fontFile; }

 private:
  std::string _text;
  std::string _fontFile;
};

}  // namespace engine
