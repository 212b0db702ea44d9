#pragma once

#include <map>
#include <string>

#include "base/LayoutMembers.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextLabel.h"
#include "runtime/DialogLayer.h"

// The base of the account dialogs that take typed input: each input is an edit box made in place of a
// placeholder of the layout, whose every text change is copied into the input's field (by the box's tag); a
// hint label, hidden at first, shows what a check refused. Starting, ending and returning from an edit do
// nothing.
class AccountInputLayer : public DialogLayer,
                          public engine::ActionBinder,
                          public engine::MemberBinder,
                          public HasLayoutMembers,
                          public engine::TextFieldListener {
 public:
  static constexpr int kEditBoxPriority = -9999;

  AccountInputLayer();

  // Hides the hint and makes the edit boxes.
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void changed(engine::TextField* box, const std::string& text) override;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

  // The box of an input; null before the layout is loaded or when its placeholder was missing.
  engine::TextField* inputBox(int tag) const;
  engine::TextLabel* hintLabel() const { return _hintLabel; }
  // The field of an input, as typed or set.
  const std::string& field(int tag) const;

 protected:
  // An input bound from the placeholder member `name`; hidden ones take passwords.
  void addInput(const char* name, int tag, engine::InputMode mode, bool hidden);
  // Sets the field and the text its box shows.
  void setInputText(int tag, const std::string& text);
  // Shows the localised text of the key in the hint.
  void showHint(const char* key);
  // Empties and hides the hint.
  void clearHint();
  // Removes the dialog from its parent.
  void leave();

  // The checks: each passes, or shows its refusal in the hint and returns false.
  bool checkEMail(const std::string& email);
  // 6 to 20 characters.
  bool checkPasswordLength(const std::string& password);
  bool checkSamePasswords(const std::string& password, const std::string& again);
  bool checkNotEmpty(const std::string& password);

  // This dialog as the target of a layout binding.
  bool isSelf(engine::RefCounted* target) const { return target == static_cast<const engine::RefCounted*>(this); }

  LayoutMembers _members;

 private:
  struct Input {
    engine::InputMode mode;
    bool hidden;
    engine::NinePatch* placeholder = nullptr;  // not retained: part of the tree, then the box's background
    engine::TextField* box = nullptr;          // not retained: a child of the placeholder's former parent
    std::string text;
  };

  std::map<int, Input> _inputs;             // by tag; a map, so the member slots keep their addresses
  engine::TextLabel* _hintLabel = nullptr;  // not retained: part of the layout tree
};
