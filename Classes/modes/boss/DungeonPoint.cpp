/*
 * Draws one position's marker on the world boss map and passes taps on it to the map. The layout
 * hands its nodes over through bindMember and its tap handler through bindTap, so each node
 * pointer may still be null and is tested before use. While on stage, the marker redraws itself
 * from the shared model whenever the base state is synced.
 */
#include "modes/boss/DungeonPoint.h"

#include "base/AssetNames.h"
#include "base/GameNames.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Textures.h"
#include "modes/boss/DungeonMapScene.h"
#include "modes/boss/DungeonModel.h"

namespace {

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

DungeonPoint* DungeonPoint::create() { return engine::makeAutoreleased<DungeonPoint>(); }

DungeonPoint::DungeonPoint() {
  _members.add("_bossButton", &_bossButton);
  _members.add("_bossIcon", &_bossIcon);
  _members.add("_openSign", &_openSign);
  _members.add("_lockSign", &_lockSign);
  _members.add("_passSign", &_passSign);
  _members.add("_selectedSign", &_selectedSign);
}

void DungeonPoint::onEnter() {
  engine::InputLayer::onEnter();
  // The handler captures this without retaining it, so onExit must remove the observer before the
  // marker goes away.
  engine::Notifier::shared().observe(this, notification::kBossBaseSynced, [this](engine::RefCounted*) {
    // updateUI hides a marker whose position has no row and does not show it again itself, so
    // visibility is restored before each redraw.
    setVisible(true);
    updateUI();
  });
}

void DungeonPoint::onExit() {
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

void DungeonPoint::highlight(bool on) {
  showNode(_selectedSign, on);
  if (_bossButton) on ? _bossButton->selected() : _bossButton->unselected();
}

void DungeonPoint::updateUI() {
  if (!_model) return;
  const int pos = tag();
  std::optional<BossWarPrototype> row = _model->getBossProto(pos);
  if (!row) {
    // A position the tables lack is shown as nothing at all.
    setVisible(false);
    return;
  }
  // With an empty name or a texture that cannot be loaded, the icon keeps the picture it had.
  const std::string file = asset_names::fileName("", row->dungeonRes, ".png", "BossWarPrototype dungeonRes");
  if (_bossIcon && !file.empty())
    if (engine::Texture* texture = engine::Textures::shared().add(file)) _bossIcon->setTexture(texture);
  // This sign is shown for a closed position, not for an open one.
  showNode(_openSign, !_model->isOpen(pos));
  showNode(_lockSign, _model->isLocked(pos));
  showNode(_passSign, _model->hasPassed(pos));
}

void DungeonPoint::bossClicked(engine::Node*) {
  highlight(true);
  if (_map) _map->bossClicked(tag());
}

engine::ActionBinder::TapHandler DungeonPoint::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "bossClicked") return [this](engine::Node* sender) { bossClicked(sender); };
  return {};
}

bool DungeonPoint::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
