#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/forwards.h>

#include "data/Equip.h"
#include "engine/base/RefCounted.h"
#include "heroes/ModelReplyRelay.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"

class Card;
class EquipPrototype;

// The model of one owned equipment piece: sends its improve, sell and move requests, merges each successful
// reply into the player and announces the outcome; answers the rules the equipment dialogs show. Held by
// shared pointer, made only by make(). A successful reply that arrives after the last holder has gone is still
// merged and "RoleUpdated" posted (the server applied the change); only the model's own notification is dropped.
// A failed sell or move, while the model is held, shows the server's reason in the message box.
class EquipModel final : public GameHttpObjectDelegate, public std::enable_shared_from_this<EquipModel> {
 public:
  static constexpr const char* kEquipSold = "EquipSold";
  static constexpr const char* kEquipPutOnTookOff = "EquipPutOnTookOff";
  static constexpr const char* kImproveTag = "improve";
  static constexpr const char* kContImproveTag = "cont-improve";

  static std::shared_ptr<EquipModel> make(const Equip& piece);
  ~EquipModel();

  void improve() const;
  void contImprove() const;
  void sell() const;
  // Takes the piece off the hero wearing it, at its current position.
  void takeOff() const;
  // Position -1 asks for the hero's first free position; 0 or below otherwise, or a negative uid, sends nothing.
  void putOnForCard(int cardUid, int position) const;

  // Whether the piece is below the lower of the world's and the role level's level cap.
  bool canImprove() const;
  int sellPrice() const;
  // The passive attribute's display text; empty without a passive.
  std::string getPassiveAttributeText() const;
  // Copies of the pieces the card wears, in the player's order.
  static std::vector<Equip> getEquipsForCard(const Card& card);
  // Refreshes the held piece from the player; a piece the player no longer has stays as it was.
  void updateEquipFromUser();

  const Equip& getEquip() const { return _piece; }
  const EquipPrototype* getPrototype() const { return _prototype; }

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

 private:
  explicit EquipModel(const Equip& piece);
  void send(const std::string& servlet, const std::string& tag, const std::string& body) const;
  // A successful reply into the player: the event bus with the tag's reason, the merge, the model's refresh
  // (when it is still held), "RoleUpdated".
  static void merge(const std::string& tag, const Json::Value& reply, EquipModel* model);

  Equip _piece;
  const EquipPrototype* _prototype = nullptr;  // not owned: a row of the static tables
  std::shared_ptr<ModelReplyRelay> _relay;
  engine::Retained<GameHttpObject> _http;
};
