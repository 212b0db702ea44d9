/*
 * Builds one VIP level's row from localised texts alone: the texts give both the number of
 * privilege lines and each line's words. The height from CellSize and the labels filled by
 * updateUI rest on the same lineCount, so a row's height and its visible lines agree. updateUI
 * needs the pointers that the layout loader hands in through bindMember, and skips whichever is
 * unset.
 */
#include "shop/VipItem.h"

#include <cctype>

#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"

namespace {

constexpr int kLinesPerLevel = 100;
constexpr int kMostLines = 99;  // line numbers past this would name the next level's keys

std::string levelKey(int number) { return "viplevel" + std::to_string(number); }

}  // namespace

VipItem* VipItem::create() { return engine::makeAutoreleased<VipItem>(); }

VipItem::VipItem() {
  _members.add("_background", &_background);
  _members.add("_backgroundBorder", &_backgroundBorder);
  _members.add("_vipLevel", &_vipLevel);
  _members.add("_contents", &_contents);
}

VipItem* VipItem::make() { return dynamic_cast<VipItem*>(loadCCB(kLayout, "VipItem", VipItemBuilderLoader::loader())); }

// Reads digits up to the first other character: "12 lines" gives 12. A longer number is cut to 99
// as soon as it passes it, "150" stopping at 150 > 99, which also keeps the count from
// overflowing.
int VipItem::lineCount(int level) {
  std::string text = localizedString(levelKey(level * kLinesPerLevel));
  int count = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    count = count * 10 + (c - '0');
    if (count > kMostLines) return kMostLines;
  }
  return count;
}

std::string VipItem::lineText(int level, int line) { return localizedString(levelKey(level * kLinesPerLevel + line)); }

engine::Size VipItem::CellSize(const VipPrototype& row) {
  // Five lines give 40 × 5 + 75 = 275.
  return engine::Size(kWidth, kLineHeight * static_cast<float>(lineCount(row.viplevel)) + kBaseHeight);
}

void VipItem::updateUI(const VipPrototype& row) {
  if (_vipLevel) setLabelText(_vipLevel, std::to_string(row.viplevel));
  if (!_contents) return;
  int lines = lineCount(row.viplevel);
  for (int i = 0; i < static_cast<int>(_contents->children().size()); ++i) {
    // Labels are found by tag, 1 for the first line, so the order of the children does not matter.
    // Those past the count are hidden because a reused row may have shown a longer level before.
    engine::Node* label = _contents->childByTag(i + 1);
    if (!label) continue;
    label->setVisible(i < lines);
    if (i < lines) setLabelText(label, lineText(row.viplevel, i + 1));
  }
}

bool VipItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
