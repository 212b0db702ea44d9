#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Card.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"

// The panel under a hero's portrait: its six main attributes, its three skill icons, and its fates; holding a
// skill button shows that skill's name and description. Filled from an owned card or from a hero prototype.
class HeroSkillInfoLayer : public engine::InputLayer,
                           public engine::MemberBinder,
                           public engine::LayoutLoaded,
                           public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Hero_SkillIIconMenu_New.ccbi";
  // Space the panel takes besides its fate list.
  static constexpr int kPanelExtent = 315;

  static HeroSkillInfoLayer* create();
  HeroSkillInfoLayer();
  bool init() override;
  // Null when the layout cannot be read.
  static HeroSkillInfoLayer* make();

  // From the player's card of the uid; flag: fates computed from the card itself rather than read from it.
  void setCardUID(int uid, Card& card, bool flag);
  // From a hero prototype, the card giving what the fate list reads of it.
  void setCardID(int prototypeId, Card& card, bool flag);
  // The vertical space the panel needs: its fate list's height and the rest of the panel.
  int getSizeYCount() const { return _rowExtent; }

  void updateAttrs();
  // Polls the skill buttons: a held one shows its skill, none held hides the description.
  void update(float dt);

  engine::Node* skillDescNode() const { return _skillDescNode; }
  engine::Node* fateNode() const { return _fateNode; }
  engine::TapItem* skillButton(int i) const { return i >= 0 && i < 3 ? _skillButtons[i] : nullptr; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fillFates(int prototypeId, Card& card, bool flag);
  void showSkill(int button);

  // Not retained: parts of the layout tree.
  std::array<engine::TapItem*, 3> _skillButtons{};
  std::array<engine::Sprite*, 3> _skillIcons{};
  engine::Node* _skillDescNode = nullptr;
  engine::Node* _attributeNode = nullptr;
  engine::Node* _fateNode = nullptr;
  engine::Node* _skillNameLabel = nullptr;
  engine::Node* _skillDescLabel = nullptr;
  engine::Node* _hpLabel = nullptr;
  engine::Node* _adLabel = nullptr;
  engine::Node* _apLabel = nullptr;
  engine::Node* _arLabel = nullptr;
  engine::Node* _mrLabel = nullptr;
  engine::Node* _msLabel = nullptr;
  engine::NinePatch* _fateBackground = nullptr;
  LayoutMembers _members;

  int _prototypeId = 0;
  int _cardUid = 0;
  int _rowExtent = 0;
};

class HeroSkillInfoLayerLoader : public NodeLoader<HeroSkillInfoLayerLoader, HeroSkillInfoLayer, engine::LayerBuilder> {
};
