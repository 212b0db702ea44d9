#pragma once

#include <functional>
#include <string>
#include <vector>

#include "account/SettingItem.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellGrid.h"
#include "engine/ui/PushButton.h"

// The settings screen (scene 30): the music and sound switches and a grid of buttons whose set follows the
// channel's services and the zone's switches: user centre, the channel's web page, gift codes, the system
// notices and logout. A button's action runs on the frame after the touch.
class SettingScene : public engine::InputLayer,
                     public engine::ActionBinder,
                     public engine::MemberBinder,
                     public engine::LayoutLoaded,
                     public HasLayoutMembers,
                     public engine::CellSource,
                     public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/SystemSettingsMenu.ccbi";
  static constexpr const char* kRowLayout = "CCBPublish/CCB/SystemSettings_ListButton.ccbi";
  static constexpr const char* kNoticesFile = "system_notice.json";
  // The channel whose web page the screen offers.
  static constexpr const char* kWebPageChannel = "91";
  static constexpr float kCellWidth = 290;
  static constexpr float kCellHeight = 100;
  static constexpr int kColumns = 2;
  // Tags: the row in its cell; the button and the label in the row.
  static constexpr int kRowTag = 1;
  static constexpr int kRowButtonTag = 1;
  static constexpr int kRowLabelTag = 2;

  // A new scene holding the screen read from its layout.
  static engine::Scene* scene();
  static SettingScene* create();
  // Builds the items.
  bool init() override;
  SettingScene();

  void closeClicked(engine::Node* sender);
  void musicOnClicked(engine::Node* sender, int events);
  void musicOffClicked(engine::Node* sender, int events);
  void soundOnClicked(engine::Node* sender, int events);
  void soundOffClicked(engine::Node* sender, int events);
  // The button of the state shown is the disabled one.
  void _turnMusicButton(bool on);
  void _turnSoundButton(bool on);

  const std::vector<engine::Retained<SettingItem>>& items() const { return _items; }
  engine::CellGrid* grid() const { return _grid.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;
  void touched(engine::CellList* list, engine::ListCell* cell) override;
  void highlighted(engine::CellList* list, engine::ListCell* cell) override;
  void unhighlighted(engine::CellList* list, engine::ListCell* cell) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void addItem(const char* key, std::function<void()> action);
  // The actions.
  void openGiftCode();
  void openSystemNotices();
  void keepSwitches();
  // The row's button when it is enabled; null otherwise.
  static engine::PushButton* enabledButton(engine::ListCell* cell);

  std::vector<engine::Retained<SettingItem>> _items;
  engine::Retained<engine::CellGrid> _grid;
  // Not retained: parts of the layout tree.
  engine::InputLayer* _tableViewLayer = nullptr;
  engine::PushButton* _musicButtonOn = nullptr;
  engine::PushButton* _musicButtonOff = nullptr;
  engine::PushButton* _soundButtonOn = nullptr;
  engine::PushButton* _soundButtonOff = nullptr;
  LayoutMembers _members;
};

class SettingSceneLoader : public NodeLoader<SettingSceneLoader, SettingScene, engine::LayerBuilder> {};
