#pragma once

#include "data/Card.h"
#include "engine/ui/ListCell.h"

namespace engine {
class Texture;
}

// One hero of the hero grids (level-up food and formation): the row layout under tag 1, its parts found by tag
// under that root. A missing part is skipped.
class HeroLvUpCell : public engine::ListCell {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroLevelUpCell.ccbi";
  static constexpr int kContentTag = 1;
  // The parts under the content root.
  enum Part {
    kIcon = 1,
    kLevel = 2,
    kButton = 3,
    kTargetFlag = 4,
    kDisabledMask = 5,
    kExpFlag = 6,
    kRarity = 7,
    kControlNode = 8,
    kLevelFrame = 10,
    kAuxFlag = 11,
  };

  // Loads the row layout; the cell stays empty (every setter does nothing) when it cannot be read.
  static HeroLvUpCell* create();
  bool init() override;

  engine::Node* content() const { return childByTag(kContentTag); }
  engine::Node* part(int tag) const;

  // Both must exist.
  void setIcon(engine::Texture* texture);
  // Negative hides the label and its frame.
  void setLevel(int level);
  void setEnable(bool enabled);
  bool isEnable() const;
  void setHiglight(bool on);
  void setTargetFlag(bool on);
  bool hasTargetFlag() const;
  void setExpFlag(bool on);
  bool hasExpFlag() const;
  void setRarity(int rarity);
  void setCtrNodeVisible(bool on);
  void setCtrlValue(int control);
  // Small icon, rarity, level (hidden for a soul) and, for a hero, its control.
  void fillCell(const Card& card);

  // The size of a freshly loaded row, measured once per process.
  static engine::Size cellSize();

 private:
  void setPartVisible(int tag, bool on);
};
