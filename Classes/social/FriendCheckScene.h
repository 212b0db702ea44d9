#pragma once

#include <json/value.h>

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Equip.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"
#include "social/PlayerDetailedInfo.h"

// The lineup viewer (scene 36): another player's six main heroes, the server's attributes of the selected one,
// its equipment and, on request, the fates of the whole lineup. Read-only. What it shows is handed over before
// it is pushed and outlives it.
class FriendCheckScene : public engine::InputLayer,
                         public engine::ActionBinder,
                         public engine::MemberBinder,
                         public engine::LayoutLoaded,
                         public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Friend_CheckFriend.ccbi";
  static constexpr int kSites = 6;
  static constexpr int kRarityTag = 1;
  static constexpr int kLevelTag = 2;

  // A new autoreleased scene with the viewer, never null.
  static engine::Scene* scene();
  static FriendCheckScene* create();
  FriendCheckScene();

  // The lineup and its owner's name and level, kept for the next time the scene is pushed.
  static void setPlayerDetailedInfo(const PlayerDetailedInfo& lineup) { s_lineup = lineup; }
  static void setPlayerInfo(const std::string& name, int level);
  // The answer of a lineup look ("CSQ_GetPlayerDetail"): a paid look's new balance merged into the player, the
  // lineup kept, and the viewer pushed (the name and level set beforehand).
  static void showLookedLineup(const Json::Value& answer);
  static const PlayerDetailedInfo& playerDetailedInfo() { return s_lineup; }
  static const std::string& playerName() { return s_name; }
  static int playerLevel() { return s_level; }

  // The texts of the attribute labels: a percent with two significant digits (37.6 "38%", 4.26 "4.3%") and
  // a real with two decimals (1.5 "1.50").
  static std::string percentText(float value);
  static std::string twoDecimals(double value);

  // Every widget again from the input and the selected hero.
  void reloadUI();
  // The pointer onto site button index (0 to 5).
  void setHandPosition(int index);
  void onClickedCard(engine::Node* sender);
  void onClickedEquip(engine::Node* sender);
  void onClickCheckFate(engine::Node* sender);
  void onClickedClose(engine::Node* sender);
  int selectedUid() const { return _selectedUid; }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showSelected(const Card& card);
  void showEquipment();

  static inline PlayerDetailedInfo s_lineup;
  static inline std::string s_name;
  static inline int s_level = 0;

  int _selectedUid = -1;
  std::array<Equip, kSites> _equips{};
  // Not retained: parts of the layout tree.
  engine::Node* _playerLvLabel = nullptr;
  engine::Node* _playerNameLabel = nullptr;
  std::array<engine::Sprite*, kSites> _heroImage{};
  std::array<engine::PushButton*, kSites> _heroSite{};
  std::array<engine::Node*, kSites> _equipMenuItem{};
  std::array<engine::Sprite*, kSites> _equipIcons{};
  std::array<HeroRarity*, kSites> _equipRaritys{};
  std::array<engine::Node*, kSites> _equipLevelLabels{};
  std::array<engine::PushButton*, kSites> _equipButton{};
  engine::Sprite* _selectCardIcon = nullptr;
  HeroRarity* _selectCardRarity = nullptr;
  engine::Node* _selectCardTitle = nullptr;
  engine::Node* _selectCardName = nullptr;
  engine::Node* _ba_hp = nullptr;
  engine::Node* _ba_ad = nullptr;
  engine::Node* _ba_ar = nullptr;
  engine::Node* _ba_mr = nullptr;
  engine::Node* _ba_ms = nullptr;
  engine::Node* _ba_as = nullptr;
  engine::Node* _at_ap = nullptr;
  engine::Node* _at_iar = nullptr;
  engine::Node* _at_iar_p = nullptr;
  engine::Node* _at_imr = nullptr;
  engine::Node* _at_imr_p = nullptr;
  engine::Node* _at_cc = nullptr;
  engine::Node* _at_cdr = nullptr;
  engine::Node* _at_ls = nullptr;
  engine::Node* _at_sv = nullptr;
  engine::Node* _selectedHandSprite = nullptr;
  LayoutMembers _members;
};

class FriendCheckSceneLoader : public NodeLoader<FriendCheckSceneLoader, FriendCheckScene, engine::LayerBuilder> {};
