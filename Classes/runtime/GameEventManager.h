#pragma once

#include <json/value.h>

#include <vector>

#include "runtime/GameEventListener.h"

// The game-event bus: forwards every event to its listeners in the order they were added, and turns a reply
// that changes the player into level-up, get and consume events. Owns its listeners. Main thread only.
class GameEventManager : public GameEventListener {
 public:
  static GameEventManager* shared();
  ~GameEventManager() override;

  // Appends (and takes ownership of) a listener; no removal, no duplicate check.
  void addListenner(GameEventListener* listener);
  // Hands every listener back, in the order added, with its ownership: none is left.
  std::vector<GameEventListener*> takeListeners();

  // Diffs a player-state reply against the player object as it still is: call it before the merge. Looks at
  // "role", "item", "card", "skin" and "equip", in that order.
  void checkUserData(const Json::Value& reply, const char* reason);

  void onStart(const char* channel) override;
  void onGetZoneList() override;
  void onSyncGameDataStart() override;
  void onSyncGameDataEnd() override;
  void onSyncZoneDataStart() override;
  void onSyncZoneDataEnd() override;
  void onLoadGameDataStart() override;
  void onLoadGameDataEnd() override;
  void onPlatformLoginBegin() override;
  void onPlatformLoginSuccessed() override;
  void onLoginBegin() override;
  void onLoginSuccessed() override;
  void onEnterGameBegin() override;
  void onEnterGameSuccessed() override;
  void onLogout() override;
  void onPlayLevelUp(int level) override;
  void onBuyItem(int itemId, int count, int price, int currency) override;
  void onGetItem(int itemId, int count, const char* reason) override;
  void onConsumeItem(int itemId, int count, const char* reason) override;
  void onGetCard(int cardId, int count, const char* reason) override;
  void onConsumeCard(int cardId, int count, const char* reason) override;
  void onGetEquip(int equipId, int count, const char* reason) override;
  void onConsumeEquip(int equipId, int count, const char* reason) override;
  void onGetSkin(int skinId, const char* reason) override;
  void onGetGem(int amount, const char* reason) override;
  void onConsumeGem(int amount, const char* reason) override;
  void onGetMoney(int amount, const char* reason) override;
  void onConsumeMoney(int amount, const char* reason) override;

 private:
  GameEventManager() = default;
  template <class... Args>
  void forward(void (GameEventListener::*event)(Args...), Args... args);
  void diffRole(const Json::Value& role, const char* reason);
  void diffItems(const Json::Value& items, const char* reason);
  void diffCards(const Json::Value& cards, const char* reason);
  void diffSkins(const Json::Value& skins, const char* reason);
  void diffEquips(const Json::Value& equips, const char* reason);

  std::vector<GameEventListener*> _listeners;  // owned
};
