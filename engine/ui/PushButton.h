#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/HandlerTarget.h"

namespace engine {

enum class ButtonState { Normal, Highlighted, Disabled, Selected };

// The control events, single bits as layout files write them.
struct ButtonEvent {
  enum : unsigned {
    TouchDown = 1,
    DragInside = 2,
    DragOutside = 4,
    DragEnter = 8,
    DragExit = 16,
    TouchUpInside = 32,
    TouchUpOutside = 64,
    TouchCancel = 128,
    ValueChanged = 256,
  };
};

// A control button: per-state titles, fonts, sizes, colours and backgrounds (a state without its own uses
// normal's), handlers per event mask. Priority -128, swallows what it claims. Centre anchor.
class PushButton : public InputLayer {
 public:
  using Handler = std::function<void(Node* sender, unsigned events)>;
  static constexpr int kDefaultPriority = -128;
  static PushButton* create();
  static PushButton* create(const std::string& title, const std::string& font, float size);
  bool init() override;

  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  void setHighlighted(bool on) { _highlighted = on; }
  bool isHighlighted() const { return _highlighted; }
  void setSelected(bool on) { _selected = on; }
  bool isSelected() const { return _selected; }
  // Disabled, else highlighted, else selected, else normal.
  ButtonState state() const;

  void setTitle(ButtonState s, const std::string& title);
  void setTitleFont(ButtonState s, const std::string& font);
  void setTitleSize(ButtonState s, float size);
  void setTitleColor(ButtonState s, const Rgb& colour);
  // Retained; the normal background gives the size unless a preferred size is set or it has none (its
  // picture missing).
  void setBackground(ButtonState s, Node* background);
  std::string title(ButtonState s) const;
  std::string titleFont(ButtonState s) const;
  float titleSize(ButtonState s) const;
  Rgb titleColor(ButtonState s) const;
  Node* background(ButtonState s) const;
  std::string currentTitle() const { return title(state()); }

  void setPreferredSize(const Size& size);
  const Size& preferredSize() const { return _preferredSize; }
  void setZoomOnTouchDown(bool on) { _zoomOnTouchDown = on; }
  bool zoomOnTouchDown() const { return _zoomOnTouchDown; }

  // The target is not retained; a handler whose target is gone is skipped.
  void addHandler(RefCounted* target, Handler fn, unsigned mask);
  // Clears the mask's bits from the target's handlers.
  void removeHandler(RefCounted* target, unsigned mask);
  // Runs, in registration order, every handler whose mask meets the events.
  virtual void sendEvents(unsigned events);

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 private:
  struct Look {
    std::optional<std::string> title;
    std::optional<std::string> font;
    std::optional<float> size;
    std::optional<Rgb> colour;
    Retained<Node> background;
  };
  struct Registration {
    HandlerTarget target;
    Handler fn;
    unsigned mask;
    bool alive = true;
  };
  Look& look(ButtonState s) { return _looks[static_cast<std::size_t>(s)]; }
  const Look& look(ButtonState s) const { return _looks[static_cast<std::size_t>(s)]; }
  template <class T>
  T pick(ButtonState s, std::optional<T> Look::*field, T fallback) const;
  bool inside(Touch* touch) const;

  bool _enabled = true;
  bool _highlighted = false;
  bool _selected = false;
  bool _zoomOnTouchDown = true;
  Size _preferredSize;
  std::array<Look, 4> _looks;
  std::vector<std::shared_ptr<Registration>> _handlers;
};

}  // namespace engine
