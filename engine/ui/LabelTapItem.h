#pragma once

#include <string>

#include "engine/ui/TapItem.h"

namespace engine {

// A tap item wrapping a label (its child); its size is the label's.
class LabelTapItem : public TapItem {
 public:
  static LabelTapItem* create(Node* label, RefCounted* target = nullptr, Handler fn = {});
  void setLabel(Node* label);
  Node* label() const { return _label; }
  // Sets the label's text when it holds one, and follows its size.
  void setText(const std::string& text);

 private:
  Node* _label = nullptr;  // a child: retained by the tree
};

}  // namespace engine
