#pragma once

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"

class NpcPrototype;
namespace engine {
class Texture;
}

// The sweep request ("PVEServlet" type 4) of a trial-ground area, a cave route or one campaign map, and the map
// questions the sweep dialogs ask. A successful answer is merged into the player, kept as the last sweep and
// announced by "AreaSwept"; a failure posts "AreaSweepFailed" with the text. Main thread only.
class SweepModel final : public GameHttpObjectDelegate {
 public:
  enum CavePath { Gold = 1, Ghost = 2 };

  static std::shared_ptr<SweepModel> make();

  // Code area × 100 + 191.
  void sweepArea(int area);
  // Code map × 10 + path.
  void sweepCaveMap(int map, CavePath path);
  void sweepPveMap(int map);

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;
  // The reply of the latest successful sweep; null before one.
  const Json::Value& lastReply() const { return _lastReply; }

  // The map has a row and the player passed the map its "prelv2" names.
  static bool userCanSeeChallengeMap(int map);
  // The area's maps (area + 1) × 1000 + 91 + 100k, k = 0 … 9, that the player sees, may enter, has passed and has
  // not played up to today's limit, in that order.
  static std::vector<int> getSweepableMapsForArea(int area);
  static std::string getNameForMap(int map);
  // The first NPC of the formation of the map's point 2; null when a row is missing or the formation is 0.
  static const NpcPrototype* getNpcForMap(int map);
  // "Icon_<NPC picture name>.png"; null without an NPC, a plain picture name or the file.
  static engine::Texture* getIconTextureForMap(int map);
  static int getIconRarityForMap(int map);
  // The "energy" of the map's challenge row; 0 without one.
  static int getEnergyCostForMap(int map);

 private:
  void send(const char* tag, int code);

  engine::Retained<GameHttpObject> _http;
  Json::Value _lastReply;
};
