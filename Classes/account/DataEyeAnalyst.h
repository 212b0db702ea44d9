#pragma once

#include "runtime/GameEventListener.h"

// Reports the player's progress to the analytics SDK: the first-run funnel of a new installation (each step
// once per process), the account on every entry into the game, level changes and every gain and loss of
// currencies and owned things. Its state is the process's: one listener is added to the event bus at start-up.
// Main thread only.
class DataEyeAnalyst : public GameEventListener {
 public:
  void onStart(const char* channel) override;
  void onGetZoneList() override;
  void onPlatformLoginBegin() override;
  void onPlatformLoginSuccessed() override;
  void onLoginBegin() override;
  void onLoginSuccessed() override;
  void onSyncGameDataStart() override;
  void onSyncGameDataEnd() override;
  void onSyncZoneDataStart() override;
  void onSyncZoneDataEnd() override;
  void onLoadGameDataStart() override;
  void onLoadGameDataEnd() override;
  // The installation is no longer new from here on (stored at once).
  void onEnterGameBegin() override;
  // Ends the last funnel step (every entry) and reports the account, its level and balances.
  void onEnterGameSuccessed() override;
  void onPlayLevelUp(int level) override;
  void onLogout() override;
  void onGetGem(int amount, const char* reason) override;
  void onConsumeGem(int amount, const char* reason) override;
  void onGetMoney(int amount, const char* reason) override;
  void onConsumeMoney(int amount, const char* reason) override;
  void onBuyItem(int itemId, int count, int price, int currency) override;
  void onGetItem(int itemId, int count, const char* reason) override;
  void onConsumeItem(int itemId, int count, const char* reason) override;
  void onGetCard(int cardId, int count, const char* reason) override;
  void onConsumeCard(int cardId, int count, const char* reason) override;
  void onGetEquip(int equipId, int count, const char* reason) override;
  void onConsumeEquip(int equipId, int count, const char* reason) override;
  void onGetSkin(int skinId, const char* reason) override;

  // The analytics name of a currency code.
  static const char* currencyName(int currency);
};
