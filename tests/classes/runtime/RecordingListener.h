/*
 * Turns game events into lines of text, so that a test can compare what was reported, and in which
 * order, with a plain list of strings. The handlers build a line, with nums joining the numbers,
 * and pass it to add, which puts the listener's name in front and the reason behind. The list is
 * held by reference and has to outlive the listener.
 */
#pragma once

#include <string>
#include <vector>

#include "runtime/GameEventListener.h"

// A bus listener that writes each event it hears as one line ("getItem 100001 5 Notice"), into a list the
// test keeps (the bus owns and deletes the listener itself).
class RecordingListener : public GameEventListener {
 public:
  // A name tells apart several listeners that write to one list: with "a" a logout is logged as
  // "a: logout", without a name as "logout".
  explicit RecordingListener(std::vector<std::string>& log, std::string name = "") : _log(log), _name(name) {}

  void onStart(const char* channel) override { add("start " + std::string(channel)); }
  void onLogout() override { add("logout"); }
  void onPlayLevelUp(int level) override { add("levelUp " + std::to_string(level)); }
  // The numbers keep the order of the parameters, so item 7, count 2, price 30 and currency 1 give
  // "buyItem 7 2 30 1".
  void onBuyItem(int itemId, int count, int price, int currency) override {
    add("buyItem " + nums({itemId, count, price, currency}));
  }
  void onGetItem(int itemId, int count, const char* reason) override {
    add("getItem " + nums({itemId, count}), reason);
  }
  void onConsumeItem(int itemId, int count, const char* reason) override {
    add("consumeItem " + nums({itemId, count}), reason);
  }
  void onGetCard(int cardId, int count, const char* reason) override {
    add("getCard " + nums({cardId, count}), reason);
  }
  void onConsumeCard(int cardId, int count, const char* reason) override {
    add("consumeCard " + nums({cardId, count}), reason);
  }
  void onGetEquip(int equipId, int count, const char* reason) override {
    add("getEquip " + nums({equipId, count}), reason);
  }
  void onConsumeEquip(int equipId, int count, const char* reason) override {
    add("consumeEquip " + nums({equipId, count}), reason);
  }
  // Skins are reported without a count, so the line has one number before the reason.
  void onGetSkin(int skinId, const char* reason) override { add("getSkin " + nums({skinId}), reason); }
  void onGetGem(int amount, const char* reason) override { add("getGem " + nums({amount}), reason); }
  void onConsumeGem(int amount, const char* reason) override { add("consumeGem " + nums({amount}), reason); }
  void onGetMoney(int amount, const char* reason) override { add("getMoney " + nums({amount}), reason); }
  void onConsumeMoney(int amount, const char* reason) override { add("consumeMoney " + nums({amount}), reason); }

 private:
  // The space goes before each number but the first: {7, 2} gives "7 2".
  static std::string nums(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
  }
  // A null reason adds nothing; any other is added after a space, even an empty one.
  void add(const std::string& line, const char* reason = nullptr) {
    std::string text = _name.empty() ? line : _name + ": " + line;
    if (reason) text += " " + std::string(reason);
    _log.push_back(text);
  }
  // As a reference, the lines stay readable after the listener has been deleted.
  std::vector<std::string>& _log;
  std::string _name;
};
