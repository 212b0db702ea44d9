#pragma once

// Hears what happens to the player: the login funnel, level-ups, currencies and owned things. Every
// operation does nothing by default. Ids are table ids, not the unique ids of owned objects; "gem" is the
// player's "coin" and "money" the player's "gold".
class GameEventListener {
 public:
  // Virtual: the event bus deletes the listeners it owns through this base.
  virtual ~GameEventListener() = default;

  virtual void onStart(const char* channel) { (void)channel; }
  virtual void onGetZoneList() {}
  virtual void onSyncGameDataStart() {}
  virtual void onSyncGameDataEnd() {}
  virtual void onSyncZoneDataStart() {}
  virtual void onSyncZoneDataEnd() {}
  virtual void onLoadGameDataStart() {}
  virtual void onLoadGameDataEnd() {}
  virtual void onPlatformLoginBegin() {}
  virtual void onPlatformLoginSuccessed() {}
  virtual void onLoginBegin() {}
  virtual void onLoginSuccessed() {}
  virtual void onEnterGameBegin() {}
  virtual void onEnterGameSuccessed() {}
  virtual void onLogout() {}
  virtual void onPlayLevelUp(int level) { (void)level; }
  // currency: 1 gold, 2 gems.
  virtual void onBuyItem(int itemId, int count, int price, int currency) {
    (void)itemId, (void)count, (void)price, (void)currency;
  }
  virtual void onGetItem(int itemId, int count, const char* reason) { (void)itemId, (void)count, (void)reason; }
  virtual void onConsumeItem(int itemId, int count, const char* reason) { (void)itemId, (void)count, (void)reason; }
  virtual void onGetCard(int cardId, int count, const char* reason) { (void)cardId, (void)count, (void)reason; }
  virtual void onConsumeCard(int cardId, int count, const char* reason) { (void)cardId, (void)count, (void)reason; }
  virtual void onGetEquip(int equipId, int count, const char* reason) { (void)equipId, (void)count, (void)reason; }
  virtual void onConsumeEquip(int equipId, int count, const char* reason) { (void)equipId, (void)count, (void)reason; }
  virtual void onGetSkin(int skinId, const char* reason) { (void)skinId, (void)reason; }
  virtual void onGetGem(int amount, const char* reason) { (void)amount, (void)reason; }
  virtual void onConsumeGem(int amount, const char* reason) { (void)amount, (void)reason; }
  virtual void onGetMoney(int amount, const char* reason) { (void)amount, (void)reason; }
  virtual void onConsumeMoney(int amount, const char* reason) { (void)amount, (void)reason; }
};
