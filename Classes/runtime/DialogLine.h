#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

// One speech line of a story dialog, from its row of the dialog table, with its display node (a speech panel
// on the speaker's side) made on first use and kept.
class DialogLine {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Dialog.ccbi";
  // The speaker kinds of "npcType".
  static constexpr int kPlayer = 1;
  static constexpr int kNamedSpeaker = 2;

  // Null when the id has no row (or is 0). The caller owns the line.
  static DialogLine* create(int id);
  // The line of the next id; null for the last line.
  DialogLine* getNextDialogLine() const;
  // The panel of the line's side: portrait, name and text filled in. Null when the layout cannot be read.
  engine::Node* getLineNode();

  int id() const { return _id; }
  int nextId() const { return _nextId; }
  // 1: panel 1, entering from the left; 2: panel 2 from the right; other values: panel 2 from the left.
  int side() const { return _side; }

 private:
  DialogLine() = default;
  void fillPanel(engine::Node* panel) const;

  int _id = 0;
  int _nextId = 0;
  int _side = 0;
  int _speakerKind = 0;
  std::string _speakerName;
  std::string _portrait;
  std::string _text;
  engine::Retained<engine::Node> _node;
};
