#pragma once

#include <string>
#include <vector>

#include "engine/ui/FontLabel.h"

namespace engine {

// A run of the plain text with the colour text of its innermost tag ("" for the label's own colour).
struct MarkupSpan {
  std::string text;
  std::string color;
  bool operator==(const MarkupSpan& o) const { return text == o.text && color == o.color; }
};

// A rich-text label: its text holds colour markup "[color=VALUE]text[/color]" (nestable, VALUE kept as
// written); "\[" and "\\" escape; tags that do not pair up show literally. text() gives the string as
// set, plainText() what shows; sizes come from the plain text. Created empty.
class MarkupLabel : public FontLabel {
 public:
  static MarkupLabel* create();
  const std::string& plainText() const { return _plain; }
  const std::vector<MarkupSpan>& spans() const { return _spans; }
  void setBlendFunc(const BlendFunc& b) { _blend = b; }
  const BlendFunc& blendFunc() const { return _blend; }
  // Makes untrusted text (chat lines, notice parameters) show literally inside markup.
  static std::string escape(const std::string& text);

 protected:
  const std::string& measuredText() const override { return _plain; }
  void textChanged() override;

 private:
  std::string _plain;
  std::vector<MarkupSpan> _spans;
  BlendFunc _blend;
};

}  // namespace engine
