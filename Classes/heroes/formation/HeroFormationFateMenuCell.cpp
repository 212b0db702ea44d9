/*
 * Assembles one hero block: make loads the layout, writes the two header labels and stacks a text
 * row for each fate, using a y that the rows advance themselves.
 */
#include "heroes/formation/HeroFormationFateMenuCell.h"

#include "base/LoadCCB.h"
#include "heroes/formation/HeroFormationFateMenuCellText.h"

HeroFormationFateMenuCell* HeroFormationFateMenuCell::create() {
  return engine::makeAutoreleased<HeroFormationFateMenuCell>();
}

HeroFormationFateMenuCell::HeroFormationFateMenuCell() {
  _members.add("_itemNode", &_itemNode);
  _members.add("_name", &_name);
  _members.add("_title", &_title);
}

HeroFormationFateMenuCell* HeroFormationFateMenuCell::make(const std::string& title, const std::string& name,
                                                           const std::vector<FateParams>& rows, float& blockHeight,
                                                           bool showHeader) {
  auto* block = dynamic_cast<HeroFormationFateMenuCell*>(
      loadCCB(kLayout, "HeroFormationFateMenuCell", HeroFormationFateMenuCellLoader::loader()));
  if (!block) return nullptr;
  setLabelText(block->_title, title);
  setLabelText(block->_name, name);
  // Without a header the rows move up by 30, so the first sits at y 30 instead of 0. Two rows of
  // 80 then take y from -30 to 130, which is the height added; with a header they add 40 + 160 =
  // 200.
  float y = -30;
  if (showHeader) {
    blockHeight += 40;
    y = 0;
  }
  for (const FateParams& row : rows) {
    // The row's own top is saved first, since make moves y on to the next row.
    float before = y;
    HeroFormationFateMenuCellText* line = HeroFormationFateMenuCellText::make(row.first, row.second, row.active, y);
    if (line && block->_itemNode) {
      block->_itemNode->addChild(line);
      line->setPosition(10, -before);
    }
  }
  blockHeight += y;
  return block;
}

bool HeroFormationFateMenuCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
