/*
 * Registers the button's layout properties and passes their values to a PushButton. One table of
 * state words drives it all: the constructor loops over it to register a property per field and
 * state, and `stateOf` searches it to turn a property name back into a state. Sizes, colours and
 * backgrounds go through lambdas that already hold their state, while titles and fonts arrive in
 * the typed hooks with only the name to go by.
 */
#include "engine/layout/ButtonBuilder.h"

#include <utility>
#include <vector>

#include "engine/layout/LayoutImages.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/PushButton.h"

namespace engine {
namespace {

// A function-local static is built on first use, so the table is ready even for a builder
// constructed during static initialisation.
const std::vector<std::pair<std::string, ButtonState>>& states() {
  static const std::vector<std::pair<std::string, ButtonState>> s = {{"normal", ButtonState::Normal},
                                                                     {"highlighted", ButtonState::Highlighted},
                                                                     {"disabled", ButtonState::Disabled},
                                                                     {"selected", ButtonState::Selected}};
  return s;
}

// The state a "<field>.<state>" name ends in.
bool stateOf(const std::string& name, ButtonState& out) {
  // For "title.normal" the dot is at 5 and the text from 6 on must equal a table word in full. A
  // name without a dot, or with an unlisted ending, leaves `out` untouched, so callers read it
  // only after true.
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  for (const auto& [word, state] : states()) {
    if (name.compare(dot + 1, std::string::npos, word) == 0) {
      out = state;
      return true;
    }
  }
  return false;
}

}  // namespace

ButtonBuilder::ButtonBuilder() {
  for (const auto& [word, state] : states()) {
    // C++17 lambdas cannot capture a structured binding, and the setters outlive the loop, so each
    // captures this copy by value.
    const ButtonState s = state;
    addTextProperty("title." + word);
    addFontProperty("titleFont." + word);
    addPropertyOf<PushButton>("titleSize." + word, {ValueKind::Number, {}}, [s](PushButton* b, const Json::Value& v) {
      b->setTitleSize(s, LayoutValues::toFloat(v));
    });
    addPropertyOf<PushButton>("titleColor." + word, {ValueKind::Color, {}}, [s](PushButton* b, const Json::Value& v) {
      b->setTitleColor(s, LayoutValues::toColor(v));
    });
    addPropertyOf<PushButton>("background." + word, {ValueKind::Image, {}}, [s](PushButton* b, const Json::Value& v) {
      b->setBackground(s, LayoutImages::patch(LayoutValues::toImage(v)));
    });
  }
  addPropertyOf<PushButton>("enabled", {ValueKind::Bool, {}},
                            [](PushButton* b, const Json::Value& v) { b->setEnabled(v.asBool()); });
  addPropertyOf<PushButton>("zoomOnTouchDown", {ValueKind::Bool, {}},
                            [](PushButton* b, const Json::Value& v) { b->setZoomOnTouchDown(v.asBool()); });
  addPropertyOf<PushButton>("preferredSize", {ValueKind::Pair, {}},
                            [](PushButton* b, const Json::Value& v) { b->setPreferredSize(LayoutValues::toSize(v)); });
}

Node* ButtonBuilder::createNode() { return PushButton::create(); }

void ButtonBuilder::applyText(Node* node, const std::string& name, const std::string& text) {
  ButtonState state;
  if (auto* b = dynamic_cast<PushButton*>(node); b && stateOf(name, state)) b->setTitle(state, text);
}

void ButtonBuilder::applyFontName(Node* node, const std::string& name, const std::string& font) {
  ButtonState state;
  if (auto* b = dynamic_cast<PushButton*>(node); b && stateOf(name, state)) b->setTitleFont(state, font);
}

// Returns false for a node that is not a push button, in which case the handler is dropped
// unbound.
bool ButtonBuilder::bindEvents(Node* node, RefCounted* target, ActionBinder::ButtonHandler handler, int mask) {
  auto* b = dynamic_cast<PushButton*>(node);
  if (!b) return false;
  b->addHandler(
      target, [fn = std::move(handler)](Node* sender, unsigned events) { fn(sender, static_cast<int>(events)); },
      static_cast<unsigned>(mask));
  return true;
}

}  // namespace engine
