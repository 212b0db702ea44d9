#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class TextField;

// What a text field reports; every hook does nothing by default.
class TextFieldListener {
 public:
  virtual ~TextFieldListener() = default;
  virtual void began(TextField*) {}
  virtual void ended(TextField*) {}
  virtual void changed(TextField*, const std::string&) {}
  virtual void returned(TextField*) {}
};

// Values as layouts and game code pass them.
enum class InputMode { Any = 0, EmailAddress = 1, Numeric = 2, Phone = 3, Url = 4, Decimal = 5, SingleLine = 6 };
enum class InputFlag { Password = 0, Sensitive = 1, CapsWord = 2, CapsSentence = 3, CapsAll = 4 };
enum class ReturnKey { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4 };

// An edit box. A tap inside starts editing; the host (or the test harness) then types into it one
// character at a time and presses return. Priority -128, swallows what it claims. Centre anchor.
class TextField : public InputLayer {
 public:
  static constexpr int kDefaultPriority = -128;
  static constexpr int kNoLimit = -1;
  // The background (a scale-9 node, usually; taken from its parent if it has one) becomes a child sized to
  // the field; it may be null.
  static TextField* create(const Size& size, Node* background);
  bool initWithSize(const Size& size, Node* background);

  // From code: fires nothing and is cut to the maximum length.
  void setText(const std::string& text);
  const std::string& text() const { return _text; }
  // In UTF-8 characters; kNoLimit for none.
  void setMaxLength(int n) { _maxLength = n; }
  int maxLength() const { return _maxLength; }
  void setPlaceholder(const std::string& text) { _placeholder = text; }
  const std::string& placeholder() const { return _placeholder; }
  void setFontName(const std::string& font) { _fontName = font; }
  const std::string& fontName() const { return _fontName; }
  void setFontSize(float size) { _fontSize = size; }
  float fontSize() const { return _fontSize; }
  void setFontColor(const Rgb& colour) { _fontColor = colour; }
  const Rgb& fontColor() const { return _fontColor; }
  void setInputMode(InputMode m) { _inputMode = m; }
  InputMode inputMode() const { return _inputMode; }
  void setInputFlag(InputFlag f) { _inputFlag = f; }
  InputFlag inputFlag() const { return _inputFlag; }
  void setReturnKey(ReturnKey k) { _returnKey = k; }
  ReturnKey returnKey() const { return _returnKey; }
  // Not retained.
  void setListener(TextFieldListener* listener) { _listener = listener; }
  TextFieldListener* listener() const { return _listener; }
  Node* background() const { return _background; }

  bool isEditing() const { return _editing; }
  // Fires began (nothing when already editing).
  void beginEditing();
  // Fires ended (nothing when not editing).
  void endEditing();
  // Host input: starts editing when needed, then inserts one character at a time; each accepted one fires
  // changed with the whole text, one past the maximum is refused silently.
  void typeText(const std::string& text);
  // Fires returned, then ended.
  void pressReturn();

  bool onTouchBegan(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;

 private:
  std::string _text;
  int _maxLength = kNoLimit;
  std::string _placeholder;
  std::string _fontName = "Helvetica";
  float _fontSize = 12;
  Rgb _fontColor = Rgb::White;
  InputMode _inputMode = InputMode::Any;
  InputFlag _inputFlag = InputFlag::Sensitive;
  ReturnKey _returnKey = ReturnKey::Default;
  TextFieldListener* _listener = nullptr;
  Node* _background = nullptr;  // a child: retained by the tree
  bool _editing = false;
};

}  // namespace engine
