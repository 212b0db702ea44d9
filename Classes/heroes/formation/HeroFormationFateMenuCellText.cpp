/*
 * Loads one fate row, fills and colours its labels, and moves the caller's y down by the space the
 * row takes. A failed load returns null and leaves y unchanged.
 */
#include "heroes/formation/HeroFormationFateMenuCellText.h"

#include "base/LoadCCB.h"

HeroFormationFateMenuCellText* HeroFormationFateMenuCellText::create() {
  return engine::makeAutoreleased<HeroFormationFateMenuCellText>();
}

HeroFormationFateMenuCellText::HeroFormationFateMenuCellText() {
  _members.add("_fateName", &_fateName);
  _members.add("_fateContent", &_fateContent);
}

HeroFormationFateMenuCellText* HeroFormationFateMenuCellText::make(const std::string& fateName,
                                                                   const std::string& sentence, bool active, float& y) {
  auto* row = dynamic_cast<HeroFormationFateMenuCellText*>(
      loadCCB(kLayout, "HeroFormationFateMenuCellText", HeroFormationFateMenuCellTextLoader::loader()));
  if (!row) return nullptr;
  setLabelText(row->_fateName, fateName);
  setLabelText(row->_fateContent, sentence);
  if (row->_fateContent) row->_fateContent->setColor(active ? kActiveColor : engine::Rgb{0, 0, 0});
  // The sentence's height is read after its text is set, so that it can reflect the new text. A
  // sentence 36 high adds 40 + 36 + 20 = 96; without a sentence label the row adds 60.
  y += 40;
  y += (row->_fateContent ? row->_fateContent->contentSize().height : 0) + 20;
  return row;
}

bool HeroFormationFateMenuCellText::bindMember(engine::RefCounted* target, const std::string& name,
                                               engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
