/*
 * Keeps a table of typed inputs by tag, which the derived dialogs fill through addInput() in their
 * constructors. Loading the layout binds the placeholders, and onLayoutLoaded() then swaps them
 * for edit boxes. From there changed() copies typing into the entry and setInputText() writes
 * entry and box together, so field() never has to ask a box. The checks put their refusal in the
 * hint label.
 */
#include "account/AccountInputLayer.h"

#include "account/EditBoxUtil.h"
#include "base/RegexHelper.h"
#include "base/StringUtil.h"
#include "data/L10NPrototype.h"
#include "data/Singleton.h"

namespace {

constexpr int kShortestPassword = 6;
constexpr int kLongestPassword = 20;

}  // namespace

AccountInputLayer::AccountInputLayer() { _members.add("_hintLabel", &_hintLabel); }

// Has to run before the layout is bound, because binding writes the placeholder through the
// address registered here.
void AccountInputLayer::addInput(const char* name, int tag, engine::InputMode mode, bool hidden) {
  Input& input = _inputs[tag];
  input.mode = mode;
  input.hidden = hidden;
  _members.add(name, &input.placeholder);
}

void AccountInputLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  DialogLayer::onLayoutLoaded(node, builder);
  clearHint();
  for (auto& [tag, input] : _inputs) {
    input.box = editbox_util::replacePlaceholder(input.placeholder, nullptr, kEditBoxPriority, this);
    // An input without a box keeps its entry, so setInputText() and field() still work on its
    // text.
    if (!input.box) continue;
    input.box->setTag(tag);
    input.box->setInputMode(input.mode);
    if (input.hidden) input.box->setInputFlag(engine::InputFlag::Password);
  }
}

void AccountInputLayer::changed(engine::TextField* box, const std::string& text) {
  auto it = _inputs.find(box->tag());
  // A tag can also belong to a text field that is not one of these inputs, so the box itself is
  // compared too.
  if (it != _inputs.end() && it->second.box == box) it->second.text = text;
}

bool AccountInputLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return isSelf(target) && _members.bind(name, node);
}

engine::TextField* AccountInputLayer::inputBox(int tag) const {
  auto it = _inputs.find(tag);
  return it == _inputs.end() ? nullptr : it->second.box;
}

const std::string& AccountInputLayer::field(int tag) const {
  // Static because a reference is returned, which must stay valid after the call for an unknown
  // tag.
  static const std::string kNone;
  auto it = _inputs.find(tag);
  return it == _inputs.end() ? kNone : it->second.text;
}

void AccountInputLayer::setInputText(int tag, const std::string& text) {
  auto it = _inputs.find(tag);
  if (it == _inputs.end()) return;
  it->second.text = text;
  if (it->second.box) it->second.box->setText(text);
}

void AccountInputLayer::showHint(const char* key) {
  if (!_hintLabel) return;
  _hintLabel->setText(localizedString(key));
  _hintLabel->setVisible(true);
}

void AccountInputLayer::clearHint() {
  if (!_hintLabel) return;
  _hintLabel->setText("");
  _hintLabel->setVisible(false);
}

void AccountInputLayer::leave() {
  engine::Retained<engine::Node> keep(this);  // the parent may hold the last reference
  removeFromParent(true);
}

bool AccountInputLayer::checkEMail(const std::string& email) {
  if (Singleton<RegexHelper>::getSingleton()->matchEMail(email)) return true;
  showHint("msg_13");
  return false;
}

bool AccountInputLayer::checkPasswordLength(const std::string& password) {
  // Characters are counted, not bytes: six two-byte letters take 12 bytes but have length 6 and
  // pass. Both limits are allowed, so 5 gives msg_14, 20 passes and 21 gives msg_15.
  int length = utf8_strlen(password.c_str());
  if (length < kShortestPassword) {
    showHint("msg_14");
    return false;
  }
  if (length > kLongestPassword) {
    showHint("msg_15");
    return false;
  }
  return true;
}

bool AccountInputLayer::checkSamePasswords(const std::string& password, const std::string& again) {
  if (password == again) return true;
  showHint("msg_16");
  return false;
}

bool AccountInputLayer::checkNotEmpty(const std::string& password) {
  if (!password.empty()) return true;
  showHint("msg_17");
  return false;
}
